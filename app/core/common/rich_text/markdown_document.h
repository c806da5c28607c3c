#pragma once

#include "core/common/rich_text/rich_text_style.h"
#include "core/utils/html_text.h"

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

    // What one answer lays out at most, so that building and laying out any answer stays short on the UI
    // thread (well under 100 ms, each kind at its limit and all together): the layout's time grows
    // faster than the text with a list's items and a run without a place to break a line, and a table
    // cell, a formula or a change of format costs far more than a character. Past a limit the rest is
    // left out and the text ends in "…". Answers as the assistant writes them stay within them up to
    // tens of thousands of characters.
    // The characters read, as many as the HTML view reads.
    static constexpr qsizetype kMaxLength = helpers::kMaxParsedLength;
    // Paragraphs, headings, items, code lines and table cells; the piece that reaches the limit ends
    // (a display formula with the line after it: two blocks more at most).
    static constexpr int kMaxBlocks = 1200;
    static constexpr int kMaxTableCells = 250;
    // Runs of text in a format of their own, and objects (formulas, references, icons, boxes).
    static constexpr int kMaxPieces = 2000;
    // A run of text this long without a space gets a place to break a line: this zero-width space.
    static constexpr int kMaxUnbrokenRun = 200;
    static constexpr char16_t kPlaceToBreak = 0x200B;
};

} // namespace velmora
