#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <vector>

namespace velmora {

// The tabs of the emoji panel, in their order; the recently used come first.
enum class EmojiCategory { recent, smileys, animals, food, activities, travel, objects, symbols, flags };
inline constexpr int kEmojiCategories = 9;

struct Emoji {
    QString text;
    EmojiCategory category = EmojiCategory::smileys;
    QString englishName;
    QString frenchName;
    // The five skin-toned forms, light to dark; empty when the emoji has none.
    QStringList tones;
};

// Every emoji the panel offers, with its names and search words in English and French, read once
// from the compiled-in table (":/emoji/emoji.tsv", made from emojibase-data). A search finds an emoji
// by the starts of the words of its names and search words in either language, accents and case
// aside; the emoji whose name matches come before those matched by a search word only.
class EmojiCatalog {
public:
    // The compiled-in table, read on first use.
    static const EmojiCatalog& shared();

    // A table's text; a line without its seven fields, or of an unknown category, is left out.
    static EmojiCatalog read(QStringView table);

    const std::vector<Emoji>& all() const { return emoji_; }
    // The emoji of a category, in the table's order (none for the recently used).
    const std::vector<int>& inCategory(EmojiCategory category) const;
    std::vector<int> search(const QString& query) const;
    // The emoji whose text or one of whose toned forms is `text`; -1 when none.
    int indexOf(const QString& text) const;

    // Lower case without accents, for searching.
    static QString folded(QStringView text);

private:
    std::vector<Emoji> emoji_;
    // Per emoji: its names' words and its search words, folded, each word after a space.
    std::vector<QString> names_;
    std::vector<QString> words_;
    std::array<std::vector<int>, kEmojiCategories> categories_;
};

} // namespace velmora
