#pragma once

// The tag grammar of the markup helpers written as one pattern: slow (it is tried at every "<") but
// plainly right, so the tests can hold the hand-written scanner and the stripped texts against it.

#include <QRegularExpression>
#include <QString>

#include <optional>
#include <random>
#include <string>

namespace velmora::test {

inline const QRegularExpression& tagPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:</?[A-Za-z][A-Za-z0-9:-]*(?:\s(?:"[^"]*"|'[^']*'|[^<>"'])*)?/?>)"
                       R"(|<!--.*?-->|<![A-Za-z][^<>]*>))"),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

// Where the tag that starts at the position ends (one past its ">"), by the pattern.
inline std::optional<qsizetype> patternTagEndAt(const QString& text, qsizetype at)
{
    const QRegularExpressionMatch match = tagPattern().match(text, at, QRegularExpression::NormalMatch,
                                                             QRegularExpression::AnchorAtOffsetMatchOption);
    return match.hasMatch() ? std::optional(match.capturedEnd()) : std::nullopt;
}

// The first tag of the text by the pattern, for a failure message; empty when there is none.
inline QString firstPatternTag(const QString& text)
{
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1)) {
        if (const auto end = patternTagEndAt(text, at)) {
            return text.sliced(at, *end - at);
        }
    }
    return {};
}

// Random markup built from the pieces that make tags, break them and join them: brackets, quotes,
// comment and declaration marks, names cut in two. With `tagsAsText`, also the pieces that write a tag
// as text: references to brackets, and script elements, whose content HTML reads as text.
class RandomMarkup {
public:
    RandomMarkup(std::uint64_t seed, bool tagsAsText) : random_(seed), tagsAsText_(tagsAsText) {}

    QString next(int pieces)
    {
        static const char* const kPieces[] = {
            "<", ">", "/", "!", "-", "\"", "'", "=", " ", "\n", "a", "b", "x", "img", "<b>", "</b>",
            "<p class=\"a\">", "</p>", "<br/>", "<img src=x onerror=alert(1)>", "<!--", "-->", "<!DOCTYPE html>",
            "<a href='", "<div title=\"", "&amp;", "p < 0.05", "é",
            // tags as text from here on
            "&lt;", "&gt;", "&#60;", "scr", "ipt", "<script>", "</script>"};
        constexpr int kTagsAsText = 7;
        QString text;
        std::uniform_int_distribution<int> pick(0, int(std::size(kPieces)) - 1 - (tagsAsText_ ? 0 : kTagsAsText));
        for (int i = 0; i < pieces; ++i) {
            text += QString::fromUtf8(kPieces[pick(random_)]);
        }
        return text;
    }

private:
    std::mt19937_64 random_;
    bool tagsAsText_;
};

} // namespace velmora::test
