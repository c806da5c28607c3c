#pragma once

#include <QColor>

namespace velmora {

enum class Brightness { light, dark };

// The Material 3 colour roles of one theme. Members not set by the application keep the values of
// the tonal-palette generation from the brand seed (generated_schemes.cpp).
struct ColorScheme {
    Brightness brightness = Brightness::light;

    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondary;
    QColor onSecondary;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor tertiary;
    QColor onTertiary;
    QColor tertiaryContainer;
    QColor onTertiaryContainer;
    QColor error;
    QColor onError;
    QColor errorContainer;
    QColor onErrorContainer;
    QColor surface;
    QColor onSurface;
    QColor surfaceDim;
    QColor surfaceBright;
    QColor surfaceContainerLowest;
    QColor surfaceContainerLow;
    QColor surfaceContainer;
    QColor surfaceContainerHigh;
    QColor surfaceContainerHighest;
    QColor onSurfaceVariant;
    QColor outline;
    QColor outlineVariant;
    QColor shadow;
    QColor scrim;
    QColor inverseSurface;
    QColor onInverseSurface;
    QColor inversePrimary;
    QColor surfaceTint;

    // Every role moved from `a` (t = 0) to `b` (t = 1); the brightness switches at the halfway point.
    static ColorScheme lerp(const ColorScheme& a, const ColorScheme& b, qreal t);
};

// Each of the alpha, red, green and blue channels moved linearly from `a` (t = 0) to `b` (t = 1),
// rounded to the nearest step.
QColor lerpColor(const QColor& a, const QColor& b, qreal t);

// The schemes the tonal-palette generation gives for the brand seed #0077B5, before the
// application's own roles are set.
ColorScheme generatedLightScheme();
ColorScheme generatedDarkScheme();

} // namespace velmora
