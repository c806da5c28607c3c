#include "core/utils/tag_scanner.h"

#include <limits>

namespace velmora::helpers {
namespace {

constexpr std::int32_t kNoEnd = -1;
// Positions are kept in 32 bits; a text is read up to this length (2 G characters, 4 GB).
constexpr qsizetype kLongestText = std::numeric_limits<std::int32_t>::max() - 1;

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isNameCharacter(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u':' || c == u'-';
}

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

} // namespace

TagScanner::TagScanner(QStringView text) : text_(text.first(std::min(text.size(), kLongestText))) {}

std::optional<TagScanner::Tag> TagScanner::tagAt(qsizetype at)
{
    const qsizetype size = text_.size();
    if (at < 0 || at + 1 >= size || text_[at] != u'<') {
        return std::nullopt;
    }
    if (text_[at + 1] == u'!') {
        if (text_.sliced(at).startsWith(u"<!--")) {
            const auto end = commentEnd(at + 4);
            return end ? std::optional(Tag{*end, Kind::Comment, {}}) : std::nullopt;
        }
        if (at + 2 < size && isAsciiLetter(text_[at + 2])) {
            // No "<" inside: the next "<" is where the caller asks next, so these reads never overlap.
            for (qsizetype i = at + 3; i < size; ++i) {
                if (text_[i] == u'>') {
                    return Tag{i + 1, Kind::Declaration, {}};
                }
                if (text_[i] == u'<') {
                    return std::nullopt;
                }
            }
        }
        return std::nullopt;
    }
    const bool closing = text_[at + 1] == u'/';
    const qsizetype nameStart = at + (closing ? 2 : 1);
    if (nameStart >= size || !isAsciiLetter(text_[nameStart])) {
        return std::nullopt;
    }
    qsizetype i = nameStart + 1;
    while (i < size && isNameCharacter(text_[i])) {
        ++i;
    }
    const Tag tag{0, closing ? Kind::End : Kind::Start, text_.sliced(nameStart, i - nameStart)};
    if (i < size && text_[i] == u'>') {
        return Tag{i + 1, tag.kind, tag.name};
    }
    if (i + 1 < size && text_[i] == u'/' && text_[i + 1] == u'>') {
        return Tag{i + 2, tag.kind, tag.name};
    }
    if (i < size && isSpace(text_[i])) {
        if (const auto end = attributesEnd(i + 1)) {
            return Tag{*end + 1, tag.kind, tag.name};
        }
    }
    return std::nullopt;
}

// Where attributes read from `from` (outside quotes) end depends on the text after `from` alone, so it is
// worked out for every position in one pass from the right: tags whose quotes overlap in any way then
// cost one look-up each instead of a read to the end of the text.
std::optional<qsizetype> TagScanner::attributesEnd(qsizetype from)
{
    if (attributesEnds_.empty()) {
        const qsizetype size = text_.size();
        attributesEnds_.resize(size_t(size) + 1);
        attributesEnds_[size_t(size)] = kNoEnd;
        std::int32_t nextDoubleQuote = kNoEnd;
        std::int32_t nextSingleQuote = kNoEnd;
        const auto afterQuote = [this](std::int32_t closing) {
            return closing == kNoEnd ? kNoEnd : attributesEnds_[size_t(closing) + 1];
        };
        for (qsizetype i = size - 1; i >= 0; --i) {
            const QChar c = text_[i];
            std::int32_t& end = attributesEnds_[size_t(i)];
            if (c == u'>') {
                end = std::int32_t(i);
            } else if (c == u'<') {
                end = kNoEnd;
            } else if (c == u'"') {
                end = afterQuote(nextDoubleQuote);
                nextDoubleQuote = std::int32_t(i);
            } else if (c == u'\'') {
                end = afterQuote(nextSingleQuote);
                nextSingleQuote = std::int32_t(i);
            } else {
                end = attributesEnds_[size_t(i) + 1];
            }
        }
    }
    const std::int32_t end = attributesEnds_[size_t(from)];
    return end == kNoEnd ? std::nullopt : std::optional<qsizetype>(end);
}

// Asked from left to right, the searches for "-->" share their reads: a later comment opener before the
// one found ends there too, and once none is found none is found after.
std::optional<qsizetype> TagScanner::commentEnd(qsizetype from)
{
    const bool known = commentSearchFrom_ >= 0 && from >= commentSearchFrom_
        && (commentFound_ == kNoEnd || from <= commentFound_);
    if (!known) {
        commentSearchFrom_ = from;
        commentFound_ = text_.sliced(from).indexOf(u"-->");
        if (commentFound_ != kNoEnd) {
            commentFound_ += from;
        }
    }
    return commentFound_ == kNoEnd ? std::nullopt : std::optional<qsizetype>(commentFound_ + 3);
}

bool TagScanner::containsTag(QStringView text)
{
    TagScanner scanner(text);
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1)) {
        if (scanner.tagAt(at)) {
            return true;
        }
    }
    return false;
}

} // namespace velmora::helpers
