/*
 * Turns the tab-separated emoji table into parallel lists and answers lookups with indexes into
 * them. An accepted line adds one entry each to the emoji, the names and the search words, so one
 * index serves all three lists, and the category lists hold those same indexes. Table text and
 * typed queries go through the same folding, which is what lets them be compared as plain
 * substrings.
 */
#include "features/chat/presentation/widgets/emoji/emoji_catalog.h"

#include <QFile>
#include <QLoggingCategory>

namespace velmora {

Q_LOGGING_CATEGORY(lcEmoji, "velmora.chat.emoji")

namespace {

constexpr int kFields = 7;

// The space kept before each word is what marks its start for search(). "Thumbs-up" and "Pouce"
// become " thumbs up pouce ".
QString searchable(const QString& english, const QString& french)
{
    QString words = EmojiCatalog::folded(QString(english + u' ' + french));
    for (QChar& c : words) {
        if (!c.isLetterOrNumber()) {
            c = u' ';
        }
    }
    return u' ' + words.simplified() + u' ';
}

} // namespace

const EmojiCatalog& EmojiCatalog::shared()
{
    static const EmojiCatalog catalog = [] {
        QFile file(QStringLiteral(":/emoji/emoji.tsv"));
        if (!file.open(QIODevice::ReadOnly)) {
            // The empty catalog is then kept for the run; the table is not tried again.
            qCWarning(lcEmoji) << "[Emoji] The emoji table cannot be read";
            return EmojiCatalog{};
        }
        return read(QString::fromUtf8(file.readAll()));
    }();
    return catalog;
}

EmojiCatalog EmojiCatalog::read(QStringView table)
{
    EmojiCatalog catalog;
    int skipped = 0;
    for (QStringView line : table.split(u'\n', Qt::SkipEmptyParts)) {
        const QList<QStringView> fields = line.split(u'\t');
        bool number = false;
        // With a wrong field count fields[1] is never read and `number` stays false, so the line
        // is skipped below. Category 0, the recently used, is refused too, as it has no lines of
        // its own.
        const int category = fields.size() == kFields ? fields[1].toInt(&number) : 0;
        if (!number || category < 1 || category >= kEmojiCategories || fields[0].isEmpty()) {
            ++skipped;
            continue;
        }
        Emoji emoji{.text = fields[0].toString(),
                    .category = EmojiCategory(category),
                    .englishName = fields[2].toString(),
                    .frenchName = fields[3].toString(),
                    .tones = fields[6].toString().split(u' ', Qt::SkipEmptyParts)};
        // Taken before the emoji is added, so the size is the index it is about to get.
        catalog.categories_[size_t(category)].push_back(int(catalog.emoji_.size()));
        catalog.names_.push_back(searchable(emoji.englishName, emoji.frenchName));
        catalog.words_.push_back(searchable(fields[4].toString(), fields[5].toString()));
        catalog.emoji_.push_back(std::move(emoji));
    }
    if (skipped > 0) {
        qCWarning(lcEmoji) << "[Emoji]" << skipped << "lines of the emoji table left out";
    }
    return catalog;
}

const std::vector<int>& EmojiCatalog::inCategory(EmojiCategory category) const
{
    return categories_[size_t(category)];
}

// Every word of the query must start some word of the emoji: "th up" finds " thumbs up ", "umbs"
// does not. Both result lists keep the table's order.
std::vector<int> EmojiCatalog::search(const QString& query) const
{
    QStringList starts;
    for (const QString& word : folded(query).split(u' ', Qt::SkipEmptyParts)) {
        starts.append(u' ' + word);
    }
    if (starts.isEmpty()) {
        return {};
    }
    const auto matches = [&starts](const QString& haystack, const QString& more) {
        return std::all_of(starts.begin(), starts.end(), [&](const QString& start) {
            return haystack.contains(start) || more.contains(start);
        });
    };
    std::vector<int> byName;
    std::vector<int> byWord;
    for (size_t i = 0; i < emoji_.size(); ++i) {
        if (matches(names_[i], QString())) {
            byName.push_back(int(i));
        } else if (matches(names_[i], words_[i])) {
            byWord.push_back(int(i));
        }
    }
    byName.insert(byName.end(), byWord.begin(), byWord.end());
    return byName;
}

int EmojiCatalog::indexOf(const QString& text) const
{
    for (size_t i = 0; i < emoji_.size(); ++i) {
        if (emoji_[i].text == text || emoji_[i].tones.contains(text)) {
            return int(i);
        }
    }
    return -1;
}

// Decomposition splits "é" into "e" and a combining mark, and dropping the marks leaves "epee"
// from "Épée".
QString EmojiCatalog::folded(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text.toString().normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing) {
            out.append(c.toLower());
        }
    }
    return out;
}

} // namespace velmora
