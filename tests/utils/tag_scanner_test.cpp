#include "core/utils/tag_scanner.h"

#include "markup_oracle.h"

#include <gtest/gtest.h>

namespace velmora::helpers {
namespace {

std::optional<qsizetype> scannedEndAt(const QString& text, qsizetype at)
{
    TagScanner scanner(text);
    const auto tag = scanner.tagAt(at);
    return tag ? std::optional(tag->end) : std::nullopt;
}

TEST(TagScanner, ReadsEachKindOfTag)
{
    struct Case {
        const char* text;
        std::optional<qsizetype> end;
        TagScanner::Kind kind;
        const char* name;
    };
    using K = TagScanner::Kind;
    const Case cases[] = {
        {"<p>", 3, K::Start, "p"},
        {"</DIV>", 6, K::End, "DIV"},
        {"<br/>x", 5, K::Start, "br"},
        {"<svg:rect-1 width=\"2\">", 22, K::Start, "svg:rect-1"},
        {"<a href='x?a<b>c'>l", 18, K::Start, "a"},
        {"<a\ttitle=\"a > b\" data-x=y>", 26, K::Start, "a"},
        {"<!-- a < b -->x", 14, K::Comment, ""},
        {"<!---->", 7, K::Comment, ""},
        {"<!DOCTYPE html>", 15, K::Declaration, ""},
        // No tag: a lone bracket, a name that is not one, an unclosed quote or comment, a "<" inside.
        {"<", std::nullopt, K::Start, ""},
        {"< p>", std::nullopt, K::Start, ""},
        {"<2>", std::nullopt, K::Start, ""},
        {"<a/ x>", std::nullopt, K::Start, ""},
        {"<a\"x\">", std::nullopt, K::Start, ""},
        {"<a title=\"x>", std::nullopt, K::Start, ""},
        {"<a x <b>", std::nullopt, K::Start, ""},
        {"<!-->", std::nullopt, K::Start, ""},
        {"<!-- open", std::nullopt, K::Start, ""},
        {"<![CDATA[x]]>", std::nullopt, K::Start, ""},
        {"<!x<y>", std::nullopt, K::Start, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        TagScanner scanner(text);
        const auto tag = scanner.tagAt(0);
        ASSERT_EQ(tag ? std::optional(tag->end) : std::nullopt, c.end);
        if (tag) {
            EXPECT_EQ(tag->kind, c.kind);
            EXPECT_EQ(tag->name.toString(), QString::fromUtf8(c.name));
        }
    }
}

// Every "<" of many random texts, asked in order as the helpers do: the scanner finds exactly the tags the
// pattern finds, however the quotes, brackets and comment marks overlap.
TEST(TagScanner, FindsWhatTheTagPatternFinds)
{
    test::RandomMarkup markup(20260101, true);
    for (int round = 0; round < 3000; ++round) {
        const QString text = markup.next(1 + round % 40);
        TagScanner scanner(text);
        for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1)) {
            const auto tag = scanner.tagAt(at);
            ASSERT_EQ(tag ? std::optional(tag->end) : std::nullopt, test::patternTagEndAt(text, at))
                << text.toStdString() << " at " << at;
        }
        ASSERT_EQ(TagScanner::containsTag(text), !test::firstPatternTag(text).isEmpty()) << text.toStdString();
    }
}

// The scanner may be asked about any position, in any order, and still answer as the pattern does.
TEST(TagScanner, AnswersOutOfOrderQuestionsAlike)
{
    const QString text = QStringLiteral("<!-- a --> <b x='<i>'> <!-- c --> <!x> <i>");
    TagScanner scanner(text);
    for (qsizetype at = text.size() - 1; at >= 0; --at) {
        const auto tag = scanner.tagAt(at);
        EXPECT_EQ(tag ? std::optional(tag->end) : std::nullopt, test::patternTagEndAt(text, at)) << at;
    }
    EXPECT_EQ(scannedEndAt(text, -1), std::nullopt);
    EXPECT_EQ(scannedEndAt(text, text.size()), std::nullopt);
}

} // namespace
} // namespace velmora::helpers
