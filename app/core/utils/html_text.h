#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace velmora::helpers {

// Escapes every "<" that does not open a real tag ("<p>", "</b>", "<br/>", "<!-- -->", "<!DOCTYPE>"),
// so an HTML parser keeps "p < 0.05", "x<y" or an unclosed "<z" as text instead of reading a tag
// into it and dropping what follows. Every HTML-to-text step runs its input through this first.
QString escapeLoneAngleBrackets(const QString& html);

// The most characters of a text written by other people that are read to be shown (HTML parsed, markdown
// built), far more than a message or a preview shows; the rest is left out.
constexpr qsizetype kMaxParsedLength = 64 * 1024;

// HTML from other people as an HTML parser may safely be given it: comments and declarations left out, a
// lone "<" escaped, at most 256 elements open at once (deeper start tags left out, their text kept) and at
// most 64 K characters (`cut` says the rest was left out; no character reference is cut in half). Start
// tags are kept as written, or bare (the name only) when only the text is wanted. Formatting elements
// other than links (b, i, font, ...) always lose their attributes: the parser reopens them with their
// attributes in every paragraph, which distinct attributes make cost quadratic time and memory.
enum class TamedTags { bare, withAttributes };
struct TamedHtml {
    QByteArray html;
    bool cut = false;
    // With attributes: the names of the attributes left out of formatting elements, and how often
    // (at most 64 distinct names are counted).
    QHash<QString, int> droppedAttributes;
};
TamedHtml tameHtml(QStringView html, TamedTags tags);

// The text content of an HTML fragment's body: tags dropped, entities decoded, a lone "<" or ">"
// kept. Empty when there is no text. A body too long to show whole (past 64 K characters once its tags
// are bare) is cut before it is parsed, and the text ends in "…" where it was cut.
// No tag is made by removing one (see removeHtmlTags); what the body holds as text, such as "&lt;b&gt;", is
// kept. The result is plain text: show it as such, never as markup.
QString stripHtmlTags(const QString& html);

// The text with every real tag and comment removed, nothing else touched: a lone "<" or ">" stays,
// and entities stay as they are written. Removing a tag never makes one: when the joined text would
// hold a tag ("<<b>img ...>"), every "<" that could open one is dropped as well.
QString removeHtmlTags(const QString& text);

// The shared clean-up of text written by the assistant before it is shown: code-fence markers
// ("```", with "markdown" right after them), the word research_report in any letter case and every
// real tag are removed, then the text is trimmed.
QString stripHtml(const QString& text);

} // namespace velmora::helpers
