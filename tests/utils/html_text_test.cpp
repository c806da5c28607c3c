#include "core/utils/html_text.h"

#include "markup_oracle.h"

#include <gtest/gtest.h>

#include <functional>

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

// Removing a tag joins the text on both sides; what is joined must never be a tag of its own.
TEST(RemoveHtmlTags, RemovingATagMakesNoNewOne)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<<b>img src=x onerror=alert(1)>", "img src=x onerror=alert(1)>"},
        {"<scr<b>ipt>alert(1)</scr</b>ipt>", "script>alert(1)/script>"},
        {"<<<b>b>b>", "b>b>"},
        {"<!<i>-- x --<i>>", "!-- x -->"},
        {"x <</p>/b> y", "x /b> y"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(removeHtmlTags(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
        EXPECT_EQ(stripHtml(QString::fromUtf8(text)), QString::fromUtf8(expected).trimmed()) << text;
    }
}

// The text of the body gains no tag where a tag was left out either; what the body writes as text stays.
TEST(StripHtmlTags, RemovingATagMakesNoNewOne)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<<b>img src=x onerror=alert(1)>", "img src=x onerror=alert(1)>"},
        {"<p><scr<b>ipt>alert(1)</scr</b>ipt></p>", "script>alert(1)/script>"},
        {"x <<!-- c -->b> and <<div>p> &lt;i&gt;", "x b> and p> <i>"},
        {"<p>&lt;script&gt;alert(1)&lt;/script&gt;</p>", "<script>alert(1)</script>"},
        {"<p>a <<b>1 and x<y</p>", "a <1 and x<y"},
    };
    for (const auto& [html, expected] : cases) {
        EXPECT_EQ(stripHtmlTags(QString::fromUtf8(html)), QString::fromUtf8(expected)) << html;
    }
}

// Random markup of every shape: the stripped text holds no tag. The text content of a body keeps the tags
// it writes as text ("&lt;b&gt;", a script), so those pieces are left out of the bodies given to stripHtmlTags.
TEST(StrippedText, NeverHoldsATag)
{
    struct Helper {
        const char* name;
        std::function<QString(const QString&)> strip;
        bool tagsAsText;
    };
    const Helper helpers[] = {
        {"removeHtmlTags", removeHtmlTags, true},
        {"stripHtml", stripHtml, true},
        {"stripHtmlTags", stripHtmlTags, false},
        {"the notification's stripping", [](const QString& html) { return stripHtml(stripHtmlTags(html)); }, true},
    };
    for (const Helper& helper : helpers) {
        test::RandomMarkup markup(7, helper.tagsAsText);
        for (int round = 0; round < 2000; ++round) {
            const QString text = markup.next(1 + round % 30);
            const QString stripped = helper.strip(text);
            ASSERT_EQ(test::firstPatternTag(stripped), QString())
                << helper.name << " of " << text.toStdString() << " gave " << stripped.toStdString();
        }
    }
}

// The largest hostile bodies: each is read in time proportional to its length, so the suite's short
// time-out fails the test if any of them goes slow again.
TEST(HtmlTextHostileInput, DeeplyNestedTagsAreCheap)
{
    // 50 KB, 150 KB and 500 KB of tags.
    for (const int depth : {10'000, 30'000, 100'000}) {
        const QString html = QStringLiteral("<div>").repeated(depth) + QStringLiteral("deep");
        EXPECT_EQ(stripHtmlTags(html), QStringLiteral("deep")) << depth;
        EXPECT_EQ(stripHtml(html), QStringLiteral("deep")) << depth;
    }

    // Formatting elements that differ only by their attributes are reopened in every paragraph.
    QString formatting = QStringLiteral("<p>");
    for (int i = 0; i < 3000; ++i) {
        formatting += QStringLiteral("<b id=%1>").arg(i);
    }
    formatting += QStringLiteral("</p>") + QStringLiteral("<p>x</p>").repeated(3000);
    EXPECT_EQ(stripHtmlTags(formatting), QStringLiteral("x").repeated(3000));
}

TEST(HtmlTextHostileInput, UnclosedCommentsAndQuotesAreReadOnce)
{
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"comment openers", QStringLiteral("<!--").repeated(50'000)},
        {"unclosed double quotes", QStringLiteral("<a title=\"x").repeated(20'000)},
        {"unclosed single quotes", QStringLiteral("<a title='x").repeated(20'000)},
        {"tags in an unclosed quote", QStringLiteral("<a title=\"") + QStringLiteral("<a href='x'").repeated(20'000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // None of them closes a tag: the text stays whole.
        EXPECT_EQ(removeHtmlTags(c.text), c.text);
        EXPECT_EQ(stripHtml(c.text), c.text);
        const QString text = stripHtmlTags(c.text);
        ASSERT_TRUE(text.endsWith(u'…'));
        EXPECT_TRUE(c.text.startsWith(text.chopped(1)));
        EXPECT_GT(text.size(), 10'000);
    }
}

TEST(HtmlTextHostileInput, BodyOfMegabytesIsCutWhereItIsParsed)
{
    const QString paragraph =
        QStringLiteral("<p>Results: p < 0.05 and <b>n</b> > 30, see <a href=\"https://example.org/x?a=1&amp;b=2\">the paper</a>.</p>\n");
    const QString plain = QStringLiteral("Results: p < 0.05 and n > 30, see the paper.\n");
    const QString body = paragraph.repeated(40'000); // 4.3 MB

    const QString text = stripHtmlTags(body);
    ASSERT_TRUE(text.endsWith(u'…'));
    EXPECT_TRUE(plain.repeated(40'000).startsWith(text.chopped(1)));
    EXPECT_GT(text.size(), 20'000);
    EXPECT_LT(text.size(), 64 * 1024);

    EXPECT_EQ(stripHtml(body), plain.repeated(40'000).trimmed());
}

// A cut never leaves half a character or half a character reference behind.
TEST(StripHtmlTags, CutsBetweenCharactersAndReferences)
{
    // 64 K characters are parsed: the cut falls inside the 32,768th emoji, and inside the 8,192nd reference.
    EXPECT_EQ(stripHtmlTags(QStringLiteral("a") + QStringLiteral("😀").repeated(40'000)),
              QStringLiteral("a") + QStringLiteral("😀").repeated(32'767) + u'…');
    EXPECT_EQ(stripHtmlTags(QStringLiteral("ab") + QStringLiteral("&eacute;").repeated(10'000)),
              QStringLiteral("ab") + QStringLiteral("é").repeated(8191) + u'…');
    // A body that fits is not cut.
    EXPECT_EQ(stripHtmlTags(QStringLiteral("x").repeated(64 * 1024)), QStringLiteral("x").repeated(64 * 1024));
}

} // namespace
} // namespace velmora::helpers
