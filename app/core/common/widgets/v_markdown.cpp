/*
 * Keeps a markdown text with its optional style and builds the view's document from them, using
 * the theme's medium body style when none was given.
 */
#include "core/common/widgets/v_markdown.h"

#include "core/common/rich_text/markdown_document.h"
#include "core/common/rich_text/safe_text_document.h"
#include "core/theme/theme_controller.h"

namespace velmora {

VMarkdown::VMarkdown(const QString& text, std::optional<TextStyle> textStyle, QWidget* parent)
    : RichTextView(parent), text_(text), textStyle_(textStyle)
{
    // A virtual call made in the base constructor could not reach this class's rebuild().
    refresh();
}

void VMarkdown::setMarkdown(const QString& text)
{
    text_ = text;
    refresh();
}

void VMarkdown::rebuild()
{
    MarkdownDocument::build(safeDocument(), text_,
                            RichTextStyle::of(appTheme(this), textStyle_.value_or(textTheme().bodyMedium)));
}

} // namespace velmora
