#pragma once

#include "core/common/rich_text/html_sanitizer.h"
#include "core/common/rich_text/rich_text_style.h"

#include <QString>

class QTextDocument;

namespace velmora {

// Builds the document of HTML written by other people, headless: the HTML is sanitised first, then
// shown with the element styles of the rich text view (lists indented 20, headings bold, links bold
// without underline).
class HtmlDocument {
public:
    // Every web address (http or https, any case, up to the next white space) made a link to itself.
    static QString wrapLinksInAnchorTags(const QString& text);

    // Replaces what the document held; gives what the sanitiser removed.
    static SanitizedHtml build(QTextDocument& document, const QString& html, const RichTextStyle& style,
                               const HtmlSanitizerOptions& options = {});

    // The number of characters of the text as shown (markup does not count).
    static int shownLength(const QTextDocument& document);

    // Keeps the first `length` characters of the text as shown, then "..."; formats kept, so no tag or
    // entity is ever cut. Nothing changes when the text is not longer than that.
    static bool truncate(QTextDocument& document, int length);
};

} // namespace velmora
