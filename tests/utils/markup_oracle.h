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
// comment and declaration marks, names cut in two, entities.
class RandomMarkup {
public:
    explicit RandomMarkup(std::uint64_t seed) : random_(seed) {}

    QString next(int pieces)
    {
        static const char* const kPieces[] = {
            "<", ">", "/", "!", "-", "\"", "'", "=", " ", "\n", "a", "b", "x", "img", "scr", "ipt", "<b>", "</b>",
            "<p class=\"a\">", "</p>", "<br/>", "<img src=x onerror=alert(1)>", "<!--", "-->", "<!DOCTYPE html>",
            "<a href='", "<div title=\"", "&lt;", "&gt;", "&amp;", "&#60;", "p < 0.05", "é", "<script>", "</script>"};
        QString text;
        std::uniform_int_distribution<int> pick(0, int(std::size(kPieces)) - 1);
        for (int i = 0; i < pieces; ++i) {
            text += QString::fromUtf8(kPieces[pick(random_)]);
        }
        return text;
    }

private:
    std::mt19937_64 random_;
};

} // namespace velmora::test
