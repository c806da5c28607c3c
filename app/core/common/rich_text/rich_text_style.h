#pragma once

#include "core/theme/app_theme.h"

#include <QColor>
#include <QFont>

namespace velmora {

// The colours and the base font a rich text is built with, taken from the theme in effect: the
// documents are built without a window, and built again when the theme changes.
struct RichTextStyle {
    QFont font;
    QColor text;
    QColor primary;
    // Quotes, table rules, the horizontal rule, TeX shown as written.
    QColor muted;
    QColor divider;
    // A table's header row and a code block.
    QColor panel;
    // The box behind a highlighted code span: yellow at 30 %.
    QColor highlight;
    QColor error;

    // The theme's colours with `style`'s font (the medium body style when none).
    static RichTextStyle of(const AppTheme& theme, const TextStyle& style);
};

} // namespace velmora
