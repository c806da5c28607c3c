/*
 * Turns HTML into a styled QTextDocument and shortens it by what the reader sees, not by its
 * markup. The build step sanitises the HTML, gives the document its font, margins and element
 * styles, then loads the result, so truncation works on parsed text in which tags and entities no
 * longer exist. The functions keep no state of their own; the caller's document carries it from
 * one call to the next.
 */
#include "core/common/rich_text/html_document.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

namespace velmora {
namespace {

QString styleSheet(const RichTextStyle& style)
{
    // The list indent counts in steps of the document's indent width, so 1 here means the 20 that
    // build sets.
    return QStringLiteral("ul, ol { margin-left: 0px; margin-top: 0px; margin-bottom: 0px; -qt-list-indent: 1; }"
                          "li { margin-bottom: 4px; }"
                          "h1, h2, h3, h4, h5, h6 { font-weight: bold; }"
                          "i, em { font-style: italic; }"
                          "a { text-decoration: none; font-weight: bold; color: %1; }"
                          "table { border-collapse: collapse; }"
                          "td, th { padding: 4px; }")
        .arg(style.primary.name());
}

} // namespace

QString HtmlDocument::wrapLinksInAnchorTags(const QString& text)
{
    static const QRegularExpression address(QStringLiteral(R"(https?://\S+)"), QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(text.size());
    // Start of the text not yet copied; it moves to the end of a match once the link is written.
    qsizetype from = 0;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        out += QStringView(text).sliced(from, match.capturedStart() - from);
        const QString found = match.captured();
        out += QStringLiteral("<a href=\"") + found + QStringLiteral("\">") + found + QStringLiteral("</a>");
        from = match.capturedEnd();
    }
    out += QStringView(text).sliced(from);
    return out;
}

SanitizedHtml HtmlDocument::build(QTextDocument& document, const QString& html, const RichTextStyle& style,
                                  const HtmlSanitizerOptions& options)
{
    SanitizedHtml sanitized = sanitizeHtml(html, options);
    document.clear();
    document.setDefaultFont(style.font);
    document.setDocumentMargin(0);
    document.setIndentWidth(20);
    // Qt applies a default style sheet only to HTML loaded after it is set, so this has to come
    // before setHtml.
    document.setDefaultStyleSheet(styleSheet(style));
    // After a failed parse the document stays empty, because clear has already run; the caller
    // learns of it from the returned result.
    if (!sanitized.failed) {
        document.setHtml(sanitized.html);
    }
    return sanitized;
}

int HtmlDocument::shownLength(const QTextDocument& document)
{
    // characterCount holds the paragraph separator that ends the document.
    return std::max(0, document.characterCount() - 1);
}

bool HtmlDocument::truncate(QTextDocument& document, int length)
{
    if (shownLength(document) <= length) {
        return false;
    }
    // With length 5, "Hello world" (11 characters) becomes "Hello...", so the result is three
    // characters longer than length. A negative length counts as 0.
    QTextCursor cursor(&document);
    cursor.setPosition(std::max(0, length));
    // Never between the two halves of a surrogate pair.
    if (document.characterAt(cursor.position()).isLowSurrogate()) {
        cursor.setPosition(cursor.position() - 1);
    }
    // Read before the tail is removed, so that the dots look like the last character kept.
    const QTextCharFormat format = cursor.charFormat();
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.insertText(QStringLiteral("..."), format);
    return true;
}

} // namespace velmora
