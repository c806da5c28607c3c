#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace velmora::helpers {

// Finds the tags of a text as HTML writes them:
//   an element tag: "<" or "</", a name (a letter, then letters, digits, ":" or "-"), then ">" or "/>",
//   or white space and attributes up to the first ">" outside quotes (no "<" outside quotes, every
//   quote closed);
//   a comment: "<!--" up to the first "-->" after it;
//   a declaration: "<!" and a letter up to the first ">", with no "<" on the way.
// Any other "<" opens no tag. Asked about each "<" of the text from left to right, the scanner reads the
// whole text a fixed number of times, however the tags overlap or fail to close: text from other people
// must never cost more than its length.
class TagScanner {
public:
    enum class Kind { Start, End, Comment, Declaration };

    struct Tag {
        qsizetype end; // one past the closing ">"
        Kind kind;
        QStringView name; // of a start or end tag, as written
    };

    // The text must outlive the scanner.
    explicit TagScanner(QStringView text);

    // The tag that starts at the position, or none (also when the position holds no "<").
    std::optional<Tag> tagAt(qsizetype at);

    // Whether any tag is found in the text.
    static bool containsTag(QStringView text);

private:
    std::optional<qsizetype> attributesEnd(qsizetype from);
    std::optional<qsizetype> commentEnd(qsizetype from);

    QStringView text_;
    // For each position read outside quotes: where the attributes read from there end (the ">"), or
    // kNoEnd. Filled right to left once, at the first tag that has attributes.
    std::vector<std::int32_t> attributesEnds_;
    // The last search for "-->": it started at commentSearchFrom_ and found commentFound_ (or kNoEnd).
    qsizetype commentSearchFrom_ = -1;
    qsizetype commentFound_ = -1;
};

} // namespace velmora::helpers
