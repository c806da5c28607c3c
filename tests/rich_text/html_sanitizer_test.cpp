/*
 * Feeds HTML strings to sanitizeHtml and compares the markup that comes back, together with its
 * list of removals and its flag for a cut body. The second argument names the server whose
 * pictures may show; calls that leave it out use the default, under which an https picture is
 * dropped. Expected strings are the sanitizer's own serialisation, with closed tags and escaped
 * text, not a copy of the input. The last tests use very deep or very long bodies and check bounds
 * instead of exact output.
 */
#include "core/common/rich_text/html_sanitizer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmora {
namespace {

using Kind = HtmlRemoval::Kind;

// Picture addresses are compared with this one by scheme, host and port: http on the same host is
// refused, while an explicit :443 is accepted because it is the default port of https.
const HtmlSanitizerOptions kServer{QUrl(QStringLiteral("https://erp.example.org"))};

// A change of form is not a removal: section becomes div, a table gains its tbody and a bare
// less-than sign is escaped, yet the removal list must stay empty for each row.
TEST(HtmlSanitizer, KeepsTheStructurePeopleWrite)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<p>Hello <b>world</b></p>", "<p>Hello <b>world</b></p>"},
        {"<ul><li>one</li><li><em>two</em></li></ul>", "<ul><li>one</li><li><em>two</em></li></ul>"},
        {"<h2>Title</h2><blockquote>quoted</blockquote>", "<h2>Title</h2><blockquote>quoted</blockquote>"},
        {"<a href=\"https://example.org/a?b=1&amp;c=2\">link</a>",
         "<a href=\"https://example.org/a?b=1&amp;c=2\">link</a>"},
        {"<a href=\"mailto:team@example.org\" title=\"Mail\">mail</a>",
         "<a href=\"mailto:team@example.org\" title=\"Mail\">mail</a>"},
        {"<table><tr><td colspan=\"2\">x</td></tr></table>",
         "<table><tbody><tr><td colspan=\"2\">x</td></tr></tbody></table>"},
        {"p &lt; 0.05 and n &gt; 30", "p &lt; 0.05 and n &gt; 30"},
        {"p < 0.05 and n > 30", "p &lt; 0.05 and n &gt; 30"},
        {"<section><p>in a section</p></section>", "<div><p>in a section</p></div>"},
        {"a<br>b<hr>", "a<br>b<hr>"},
    };
    for (const auto& [html, expected] : cases) {
        const SanitizedHtml sanitized = sanitizeHtml(QString::fromUtf8(html), kServer);
        EXPECT_EQ(sanitized.html, QString::fromUtf8(expected)) << html;
        EXPECT_TRUE(sanitized.removed.empty()) << html;
        EXPECT_FALSE(sanitized.cut);
    }
}

// What is left behind depends on the kind. An element goes with its content, so the script's
// alert(1) leaves ab; a tag such as font goes but its text stays; a refused link loses only its
// href; a refused picture leaves its alt text, or nothing when it has none.
TEST(HtmlSanitizer, RemovesActiveContentAndSaysWhat)
{
    // name is the removed tag or attribute, or for links and pictures the scheme in lower case; a
    // link without a scheme is named relative.
    struct Case {
        const char* html;
        const char* expected;
        Kind kind;
        const char* name;
    };
    const Case cases[] = {
        {"<p>a<script>alert(1)</script>b</p>", "<p>ab</p>", Kind::element, "script"},
        {"<style>p{display:none}</style><p>shown</p>", "<p>shown</p>", Kind::element, "style"},
        {"<iframe src=\"https://evil.example\"></iframe>x", "x", Kind::element, "iframe"},
        {"<div onclick=\"steal()\">x</div>", "<div>x</div>", Kind::attribute, "onclick"},
        {"<img src=\"x\" onerror=\"steal()\">", "", Kind::attribute, "onerror"},
        {"<p style=\"display:none\">hidden?</p>", "<p>hidden?</p>", Kind::attribute, "style"},
        {"<span style=\"font-size:0;color:#fff\">tiny</span>", "<span>tiny</span>", Kind::attribute, "style"},
        {"<p hidden>shown anyway</p>", "<p>shown anyway</p>", Kind::attribute, "hidden"},
        {"<a href=\"javascript:alert(1)\">click</a>", "<a>click</a>", Kind::link, "javascript"},
        {"<a href=\"JaVaScRiPt:alert(1)\">click</a>", "<a>click</a>", Kind::link, "javascript"},
        {"<a href=\"file:///etc/passwd\">file</a>", "<a>file</a>", Kind::link, "file"},
        {"<a href=\"/relative\">rel</a>", "<a>rel</a>", Kind::link, "relative"},
        {"<img src=\"https://tracker.example/pixel.png\" alt=\"chart\">", "chart", Kind::image, "https"},
        {"<img src=\"file:///home/me/secret.png\">", "", Kind::image, "file"},
        {"<img src=\"http://erp.example.org/x.png\">", "", Kind::image, "http"},
        {"<form action=\"/x\"><input name=\"q\"></form>after", "after", Kind::element, "form"},
        {"<font color=\"red\">plain</font>", "plain", Kind::tag, "font"},
        {"<svg><script>x()</script></svg>ok", "ok", Kind::element, "svg"},
    };
    for (const Case& c : cases) {
        const SanitizedHtml sanitized = sanitizeHtml(QString::fromUtf8(c.html), kServer);
        EXPECT_EQ(sanitized.html, QString::fromUtf8(c.expected)) << c.html;
        // Asks only for the one entry of the row, so further removals pass unseen: the svg row
        // holds a script too, but names just svg.
        EXPECT_TRUE(sanitized.removedAny(c.kind, QString::fromUtf8(c.name))) << c.html;
    }
}

TEST(HtmlSanitizer, KeepsPicturesOfTheServerAndInlineOnes)
{
    const char* kept[] = {
        "<img src=\"https://erp.example.org/api/content/1\" alt=\"a\">",
        "<img src=\"https://ERP.example.org:443/web/image/2\">",
        "<img src=\"data:image/png;base64,iVBORw0KGgo=\">",
    };
    for (const char* html : kept) {
        const SanitizedHtml sanitized = sanitizeHtml(QString::fromUtf8(html), kServer);
        EXPECT_TRUE(sanitized.html.startsWith(QStringLiteral("<img src=\""))) << html << sanitized.html.toStdString();
        EXPECT_TRUE(sanitized.removed.empty()) << html;
    }
    // Without a known server only inline pictures show.
    EXPECT_EQ(sanitizeHtml(QStringLiteral("<img src=\"https://erp.example.org/x.png\">")).html, QString());
    EXPECT_EQ(sanitizeHtml(QStringLiteral("<img src=\"https://user:pw@erp.example.org/x.png\">"), kServer).html,
              QString());
    // The whole host has to match: this one merely begins with the server's name.
    EXPECT_EQ(sanitizeHtml(QStringLiteral("<img src=\"https://erp.example.org.evil.example/x.png\">"), kServer).html,
              QString());
}

// A picture is shown only when it has an address it may be loaded from, whatever its other attributes
// hold; otherwise its description stands in its place.
TEST(HtmlSanitizer, PicturesWithoutAnAddressShowTheirDescription)
{
    // Rows such as the one with alt text "chart src=x" hold src= only inside another value, so a
    // text search for it would take them for pictures with an address.
    const std::pair<const char*, const char*> cases[] = {
        {"<img alt=\"chart src=x\">", "chart src=x"},
        {"<img alt=' src=\"data:image/png;base64,iVBORw0KGgo=\"'>", " src=&quot;data:image/png;base64,iVBORw0KGgo=&quot;"},
        {"<img width=\"20\" alt=\"a src=b\" height=\"20\">", "a src=b"},
        {"<img title=\" src=x\" alt=\"t\">", "t"},
        {"<img alt=\"plain\">", "plain"},
    };
    for (const auto& [html, expected] : cases) {
        EXPECT_EQ(sanitizeHtml(QString::fromUtf8(html), kServer).html, QString::fromUtf8(expected)) << html;
    }
    EXPECT_EQ(sanitizeHtml(QStringLiteral("<img alt=\"a src=b\" src=\"data:image/png;base64,iVBORw0KGgo=\">"), kServer).html,
              QStringLiteral("<img alt=\"a src=b\" src=\"data:image/png;base64,iVBORw0KGgo=\">"));
}

TEST(HtmlSanitizer, AttributeValuesCannotBreakOutOfTheirQuotes)
{
    // Single quotes around the value let it contain a double quote, which would end the attribute
    // if written out unescaped between double quotes.
    const SanitizedHtml link =
        sanitizeHtml(QStringLiteral("<a href='https://example.org/\"onmouseover=\"x()'>a</a>"), kServer);
    EXPECT_EQ(link.html, QStringLiteral("<a>a</a>"));
    EXPECT_TRUE(link.removedAny(Kind::link, QStringLiteral("https")));
    const SanitizedHtml title =
        sanitizeHtml(QStringLiteral("<a href=\"https://example.org\" title='say \"hi\" onclick=x()'>a</a>"));
    // A title may hold any text, so it is kept with its quotes escaped; onclick=x() stays part of
    // the value, and so nothing counts as removed.
    EXPECT_EQ(title.html,
              QStringLiteral("<a href=\"https://example.org\" title=\"say &quot;hi&quot; onclick=x()\">a</a>"));
    EXPECT_TRUE(title.removed.empty());
}

TEST(HtmlSanitizer, UnclosedTagsAndNestedTables)
{
    EXPECT_EQ(sanitizeHtml(QStringLiteral("<!-- a comment -->text")).html, QStringLiteral("text"));
    EXPECT_EQ(sanitizeHtml(QStringLiteral("<p><b>bold <i>both")).html, QStringLiteral("<p><b>bold <i>both</i></b></p>"));
    // Five tables, each in a cell of the one before; two may remain, and the innermost x must
    // outlive the removal of the tables around it.
    const QString nested = QStringLiteral("<table><tr><td>").repeated(5) + u'x' +
                           QStringLiteral("</td></tr></table>").repeated(5);
    const SanitizedHtml sanitized = sanitizeHtml(nested);
    EXPECT_EQ(sanitized.html.count(QStringLiteral("<table>")), 2);
    EXPECT_TRUE(sanitized.html.contains(u'x'));
    EXPECT_TRUE(sanitized.removedAny(Kind::nesting, QStringLiteral("table")));
}

TEST(HtmlSanitizerHostileInput, TenThousandNestedElements)
{
    // Past the nesting limit the tags go but the text stays, so the innermost words survive while
    // at most 48 div tags are written.
    const QString deep = QStringLiteral("<div>").repeated(10000) + QStringLiteral("deep text") +
                         QStringLiteral("</div>").repeated(10000);
    const SanitizedHtml sanitized = sanitizeHtml(deep);
    EXPECT_TRUE(sanitized.html.contains(QStringLiteral("deep text")));
    EXPECT_LE(sanitized.html.count(QStringLiteral("<div>")), 48);
    EXPECT_TRUE(sanitized.removedAny(Kind::nesting, QStringLiteral("div")));

    // The b tags are never closed and each has its own id, so no two of them are equal and a
    // parser cannot merge them as repeats.
    const QString formatting = [] {
        QString html;
        for (int i = 0; i < 10000; ++i) {
            html += QStringLiteral("<b id=\"%1\"><i>").arg(i);
        }
        // Reopened in every paragraph that follows.
        return html + QStringLiteral("end") + QStringLiteral("<p>x</p>").repeated(3000);
    }();
    const SanitizedHtml unclosed = sanitizeHtml(formatting);
    EXPECT_TRUE(unclosed.html.contains(QStringLiteral("end")));
    EXPECT_TRUE(unclosed.removedAny(Kind::attribute, QStringLiteral("id")));
    const auto ids = std::find_if(unclosed.removed.begin(), unclosed.removed.end(),
                                  [](const HtmlRemoval& r) { return r.name == u"id"; });
    ASSERT_NE(ids, unclosed.removed.end());
    // Equal removals share one entry with a count, so 10000 ids make one entry, not 10000.
    EXPECT_EQ(ids->count, 10000);
}

TEST(HtmlSanitizerHostileInput, HugeBodiesAreCut)
{
    // 20 characters repeated 100000 times make 2 million, far above the 131072 that the output
    // must stay under.
    const QString huge = QStringLiteral("<p onclick=\"x\">word ").repeated(100000);
    const SanitizedHtml sanitized = sanitizeHtml(huge);
    EXPECT_TRUE(sanitized.cut);
    EXPECT_LT(sanitized.html.size(), 128 * 1024);
    EXPECT_FALSE(sanitized.html.contains(QStringLiteral("onclick")));
}

} // namespace
} // namespace velmora
