/*
 * Translates the theme's colours into the roles of a QPalette. The general colours are written
 * first for all states, then the text roles are overridden for disabled widgets.
 */
#include "core/theme/theme_palette.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_color.h"

namespace velmora {

namespace {

// Material's opacity for content of a disabled control.
constexpr qreal kDisabledContent = 0.38;
// Multiplies the alpha of the hint colour, so the field's background shows through a little.
constexpr qreal kHintOpacity = 0.7;

} // namespace

QPalette themePalette(const AppTheme& theme)
{
    const ColorScheme& c = theme.colors;
    QPalette palette;
    // Without a colour group, setColor writes the Active, Inactive and Disabled groups alike, so
    // an inactive window looks the same as the active one.
    palette.setColor(QPalette::Window, c.surface);
    palette.setColor(QPalette::WindowText, c.onSurface);
    // The same colour as Window, so an input field does not stand out by its background alone.
    palette.setColor(QPalette::Base, c.surface);
    palette.setColor(QPalette::AlternateBase, c.surfaceContainer);
    palette.setColor(QPalette::Text, c.onSurface);
    // A hint must not pass for typed text: the variant text colour, a little faded.
    palette.setColor(QPalette::PlaceholderText, withOpacity(c.onSurfaceVariant, kHintOpacity));
    palette.setColor(QPalette::Button, c.surfaceContainer);
    palette.setColor(QPalette::ButtonText, c.onSurface);
    palette.setColor(QPalette::BrightText, c.error);
    palette.setColor(QPalette::Highlight, c.primary);
    palette.setColor(QPalette::HighlightedText, c.onPrimary);
    // Visited and unvisited links share one colour and cannot be told apart.
    palette.setColor(QPalette::Link, theme.components.primaryText);
    palette.setColor(QPalette::LinkVisited, theme.components.primaryText);
    palette.setColor(QPalette::ToolTipBase, theme.components.toolTipBackground);
    palette.setColor(QPalette::ToolTipText, theme.components.toolTipText);
    // Light to Shadow are the shades that Qt styles draw bevels and frames with.
    palette.setColor(QPalette::Light, c.surfaceContainerLowest);
    palette.setColor(QPalette::Midlight, c.surfaceContainerHigh);
    palette.setColor(QPalette::Mid, c.outlineVariant);
    palette.setColor(QPalette::Dark, c.outline);
    palette.setColor(QPalette::Shadow, c.shadow);
    // Must follow the general calls above, which also write the Disabled group and would undo the
    // fading. An opaque onSurface ends at an alpha of about 97 out of 255.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, withOpacity(c.onSurface, kDisabledContent));
    }
    return palette;
}

} // namespace velmora
