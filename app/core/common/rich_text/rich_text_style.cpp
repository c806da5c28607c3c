/*
 * Copies the theme's colours and the text style's font into a plain value, which keeps its old
 * colours after a theme change until it is made again.
 */
#include "core/common/rich_text/rich_text_style.h"

namespace velmora {

RichTextStyle RichTextStyle::of(const AppTheme& theme, const TextStyle& style)
{
    RichTextStyle made;
    made.font = style.font();
    made.text = theme.colors.onSurface;
    made.primary = theme.components.primaryText;
    made.muted = theme.colors.onSurfaceVariant;
    made.divider = theme.colors.outlineVariant;
    made.panel = theme.colors.surfaceContainerHigh;
    made.highlight = QColor(255, 235, 59, 77); // yellow at 30 %
    made.error = theme.components.errorText;
    return made;
}

} // namespace velmora
