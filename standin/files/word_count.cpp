/*
 * Picks a way to read the document from its first bytes: PDF pages, the text parts of a zip
 * archive, or else UTF-8 text. The file name only decides whether plain text loses its tags before
 * counting. All three ways end in countWords. The text of archives and plain documents is charged
 * to left_, which the calls on one WordCounter share.
 */
#include "files/word_count.h"

#include "files/refused_document.h"
#include "files/zip_entries.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QStringConverter>
#include <QStringDecoder>

#include <string>
#include <vector>

namespace velmora::standin {
namespace {

int countWords(const QString& text)
{
    // Apostrophes and hyphens join a word only between letters or digits: "don't re-send 3.5"
    // gives four words, since the point splits 3 from 5.
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+(?:['’\\-][\\p{L}\\p{N}]+)*"));
    int count = 0;
    for (auto it = word.globalMatch(text); it.hasNext(); it.next()) {
        ++count;
    }
    return count;
}

// Markup to text: tags become blanks so words on both sides stay apart.
QString withoutTags(const QString& markup)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = markup;
    return text.replace(tag, QStringLiteral(" "));
}

std::optional<QString> utf8Text(const QByteArray& content)
{
    // Stateless makes a sequence cut off at the end of the content an error, not a remainder kept
    // for a next call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder(content);
    // A NUL decodes without error but is a sign of binary content, so it gives none too.
    if (decoder.hasError() || text.contains(QChar(0))) {
        return std::nullopt;
    }
    return text;
}

std::optional<int> pdfWords(const QByteArray& content)
{
    QByteArray bytes = content;
    // The document reads through the buffer while it counts, so the buffer is declared first and
    // destroyed last.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready) {
        return std::nullopt;
    }
    int count = 0;
    for (int page = 0; page < document.pageCount(); ++page) {
        count += countWords(document.getAllText(page).text());
    }
    return count;
}

} // namespace

void WordCounter::spend(std::int64_t bytes)
{
    // Checking before subtracting keeps left_ from going below zero, and a refused document takes
    // nothing. Exactly left_ bytes still pass.
    if (bytes > left_) {
        throw RefusedDocument("the upload's documents hold more than " + std::to_string(kMaxTextBytes / (1024 * 1024))
                              + " MB of text");
    }
    left_ -= bytes;
}

std::optional<int> WordCounter::officeWords(const QByteArray& content)
{
    const auto zip = ZipEntries::open(content);
    if (!zip) {
        return std::nullopt;
    }
    // The anchors keep out neighbours such as word/header1.xml or
    // ppt/slides/_rels/slide1.xml.rels.
    static const QRegularExpression textParts(
        QStringLiteral("^(word/document\\.xml|content\\.xml|ppt/slides/slide\\d+\\.xml)$"));
    std::vector<const ZipEntries::Entry*> parts;
    std::int64_t unpacked = 0;
    for (const ZipEntries::Entry& entry : zip->entries()) {
        if (textParts.match(entry.name).hasMatch()) {
            parts.push_back(&entry);
            unpacked += entry.size;
        }
    }
    // The sizes the directory claims bound what is inflated: an entry that inflates to another size
    // is unreadable.
    spend(unpacked);
    // Stays none when no part matched, so an archive of another kind is unreadable, while an
    // office document without words gives 0.
    std::optional<int> count;
    for (const ZipEntries::Entry* part : parts) {
        const auto xml = zip->read(*part);
        if (!xml) {
            return std::nullopt;
        }
        count = count.value_or(0) + countWords(withoutTags(QString::fromUtf8(*xml)));
    }
    return count;
}

std::optional<int> WordCounter::count(const QString& fileName, const QByteArray& content)
{
    const QString suffix = fileName.section(QLatin1Char('.'), -1).toLower();
    if (content.startsWith("%PDF-")) {
        return pdfWords(content);
    }
    if (content.startsWith("PK\x03\x04")) {
        return officeWords(content);
    }
    const auto text = utf8Text(content);
    if (!text) {
        return std::nullopt;
    }
    spend(content.size());
    const bool markup = suffix == QLatin1String("html") || suffix == QLatin1String("htm")
        || suffix == QLatin1String("xml");
    return countWords(markup ? withoutTags(*text) : *text);
}

} // namespace velmora::standin
