/*
 * Blends two colour schemes role by role. ColorScheme::lerp() walks a table of member pointers and
 * mixes each role with lerpColor(), which other theme code can also use for single colours.
 */
#include "core/theme/color_scheme.h"

#include <QtMath>

#include <array>

namespace velmora {

namespace {

// Every QColor role of ColorScheme must be listed here; one left out would compile, yet stay an
// invalid colour in each blended scheme.
constexpr std::array kRoles{
    &ColorScheme::primary,
    &ColorScheme::onPrimary,
    &ColorScheme::primaryContainer,
    &ColorScheme::onPrimaryContainer,
    &ColorScheme::secondary,
    &ColorScheme::onSecondary,
    &ColorScheme::secondaryContainer,
    &ColorScheme::onSecondaryContainer,
    &ColorScheme::tertiary,
    &ColorScheme::onTertiary,
    &ColorScheme::tertiaryContainer,
    &ColorScheme::onTertiaryContainer,
    &ColorScheme::error,
    &ColorScheme::onError,
    &ColorScheme::errorContainer,
    &ColorScheme::onErrorContainer,
    &ColorScheme::surface,
    &ColorScheme::onSurface,
    &ColorScheme::surfaceDim,
    &ColorScheme::surfaceBright,
    &ColorScheme::surfaceContainerLowest,
    &ColorScheme::surfaceContainerLow,
    &ColorScheme::surfaceContainer,
    &ColorScheme::surfaceContainerHigh,
    &ColorScheme::surfaceContainerHighest,
    &ColorScheme::onSurfaceVariant,
    &ColorScheme::outline,
    &ColorScheme::outlineVariant,
    &ColorScheme::shadow,
    &ColorScheme::scrim,
    &ColorScheme::inverseSurface,
    &ColorScheme::onInverseSurface,
    &ColorScheme::inversePrimary,
    &ColorScheme::surfaceTint,
};

// The clamp matters when t leaves the range 0 to 1: from 200 to 250 at t = 1.5 gives 275, which is
// held at 255.
int lerpChannel(int a, int b, qreal t)
{
    return qBound(0, qRound(a + (b - a) * t), 255);
}

} // namespace

QColor lerpColor(const QColor& a, const QColor& b, qreal t)
{
    return QColor(lerpChannel(a.red(), b.red(), t), lerpChannel(a.green(), b.green(), t),
                  lerpChannel(a.blue(), b.blue(), t), lerpChannel(a.alpha(), b.alpha(), t));
}

ColorScheme ColorScheme::lerp(const ColorScheme& a, const ColorScheme& b, qreal t)
{
    ColorScheme mixed;
    // Brightness has no middle value, so it switches: exactly 0.5 already takes the second
    // scheme's.
    mixed.brightness = t < 0.5 ? a.brightness : b.brightness;
    for (const auto role : kRoles) {
        mixed.*role = lerpColor(a.*role, b.*role, t);
    }
    return mixed;
}

} // namespace velmora
