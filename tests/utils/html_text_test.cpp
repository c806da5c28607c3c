#include "core/utils/html_text.h"

#include <gtest/gtest.h>

namespace velmora::helpers {
namespace {

TEST(StripHtmlTags, TextOfTheBody)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"<p></p>", ""},
        {"plain text", "plain text"},
        {"<p>Hello <b>world</b></p>", "Hello world"},
        {"<p>Line one</p><p>Line two</p>", "Line oneLine two"},
        {"a<br>b<br/>c", "abc"},
        {"Fish &amp; chips &lt;3 &eacute;t&eacute; &#39;ok&#39;", "Fish & chips <3 été 'ok'"},
        {"<div class=\"x\" title='a > b'>kept</div>", "kept"},
        {"<!-- hidden --><span>shown</span>", "shown"},
        {"<html><head><title>T</title></head><body><p>Body only</p></body></html>", "Body only"},
        {"<ul><li>one</li><li>two</li></ul>", "onetwo"},
    };
    for (const auto& [html, expected] : cases) {
        EXPECT_EQ(stripHtmlTags(QString::fromUtf8(html)), QString::fromUtf8(expected)) << html;
    }
}

TEST(StripHtmlTags, KeepsLoneAngleBrackets)
{
    const std::pair<const char*, const char*> cases[] = {
        {"p < 0.05", "p < 0.05"},
        {"n > 30", "n > 30"},
        {"<p>p < 0.05 and n > 30</p>", "p < 0.05 and n > 30"},
        {"<p>x<y</p>", "x<y"},
        {"when x<y holds", "when x<y holds"},
        {"\\(x<y\\) and \\(a>b\\)", "\\(x<y\\) and \\(a>b\\)"},
        {"a <= b >= c", "a <= b >= c"},
        {"<b>bold</b> < <i>italic</i>", "bold < italic"},
        {"1 <2 and 3> 2", "1 <2 and 3> 2"},
        {"unclosed <!-- comment", "unclosed <!-- comment"},
    };
    for (const auto& [html, expected] : cases) {
        EXPECT_EQ(stripHtmlTags(QString::fromUtf8(html)), QString::fromUtf8(expected)) << html;
    }
}

TEST(EscapeLoneAngleBrackets, LeavesRealTagsAlone)
{
    EXPECT_EQ(escapeLoneAngleBrackets(QStringLiteral("<p class=\"a\">x < y</p><br/><!-- c -->")),
              QStringLiteral("<p class=\"a\">x &lt; y</p><br/><!-- c -->"));
    EXPECT_EQ(escapeLoneAngleBrackets(QStringLiteral("<!DOCTYPE html><a href='/x?a<b'>l</a>")),
              QStringLiteral("<!DOCTYPE html><a href='/x?a<b'>l</a>"));
}

TEST(StripHtml, RemovesFencesTheReportWordAndRealTagsOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"  plain  ", "plain"},
        {"```markdown\n# Title\n```", "# Title"},
        {"```python\nprint(1)\n```", "python\nprint(1)"},
        {"``` markdown kept", "markdown kept"},
        {"```research_report\nFindings\n```", "Findings"},
        {"Research_Report: done", ": done"},
        {"<p>Hello <b>world</b></p>", "Hello world"},
        {"<!-- note -->shown", "shown"},
        {"p < 0.05 and n > 30", "p < 0.05 and n > 30"},
        {"\\(x<y\\)", "\\(x<y\\)"},
        {"a <= b and <3", "a <= b and <3"},
        {"Fish &amp; chips", "Fish &amp; chips"},
        {"<p>```markdown\nHello  world\n```</p>", "Hello  world"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(stripHtml(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
    }
}

TEST(RemoveHtmlTags, KeepsEverythingButTags)
{
    EXPECT_EQ(removeHtmlTags(QStringLiteral(" <a href='x?a<b'>link</a> & x<y ")), QStringLiteral(" link & x<y "));
    EXPECT_EQ(removeHtmlTags(QStringLiteral("<br/>1 <2 and 3> 2<!DOCTYPE html>")), QStringLiteral("1 <2 and 3> 2"));
}

} // namespace
} // namespace velmora::helpers
