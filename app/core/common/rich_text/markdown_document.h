#pragma once

#include "core/common/rich_text/rich_text_style.h"

#include <QString>

class QTextDocument;

namespace velmora {

// Builds the document of an assistant's answer: the shared clean-up of assistant text, then markdown
// with mathematics. Formulas between "\(" and "\)" are inline; between "\[" and "\]", or an
// environment from "\begin{name}" to "\end{name}", they are displayed on their own line. Code spans
// are not code: a span written "**word**" is the word in bold on a yellow box, any other shows its
// text. Links show their label in the primary colour with an outward arrow; "[n]" is a source
// reference's badge; "[x]", "[ ]", "(x)" and "( )" opening a line are check and radio boxes. Pictures
// are never fetched: their description shows as a link to them. Headless: needs no window.
class MarkdownDocument {
public:
    // The markdown as the assistant wrote it, before the clean-up; replaces what the document held.
    static void build(QTextDocument& document, const QString& markdown, const RichTextStyle& style);

    // The formulas' text size for a body font.
    static qreal mathSize(const QFont& font);
};

} // namespace velmora
