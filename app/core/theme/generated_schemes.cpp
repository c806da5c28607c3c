#include "core/theme/color_scheme.h"

// The Material 3 roles of the brand seed #0077B5, generated once by hand and kept here as data.
//
// How they were made: Node 20 with the npm package @material/material-color-utilities 0.3.0,
//   const scheme = new SchemeTonalSpot(Hct.fromInt(argbFromHex('#0077B5')), isDark, 0.0);
//   hexFromArgb(MaterialDynamicColors[role].getArgb(scheme));
// for every role below, in the light (isDark false) and the dark (isDark true) scheme: the default
// tonal-spot variant at standard contrast, the 2021 colour specification. onInverseSurface is the
// package's inverseOnSurface. The source colour's hue is 246.45; primary chroma 36, neutral 6.
// The application sets some of these roles itself (AppTheme); the others are used as they are.

namespace velmora {

ColorScheme generatedLightScheme()
{
    ColorScheme s;
    s.brightness = Brightness::light;
    s.primary = QColor::fromRgb(0x2D638B);
    s.onPrimary = QColor::fromRgb(0xFFFFFF);
    s.primaryContainer = QColor::fromRgb(0xCDE5FF);
    s.onPrimaryContainer = QColor::fromRgb(0x094B72);
    s.secondary = QColor::fromRgb(0x51606F);
    s.onSecondary = QColor::fromRgb(0xFFFFFF);
    s.secondaryContainer = QColor::fromRgb(0xD4E4F6);
    s.onSecondaryContainer = QColor::fromRgb(0x394857);
    s.tertiary = QColor::fromRgb(0x67587A);
    s.onTertiary = QColor::fromRgb(0xFFFFFF);
    s.tertiaryContainer = QColor::fromRgb(0xEDDCFF);
    s.onTertiaryContainer = QColor::fromRgb(0x4F4061);
    s.error = QColor::fromRgb(0xBA1A1A);
    s.onError = QColor::fromRgb(0xFFFFFF);
    s.errorContainer = QColor::fromRgb(0xFFDAD6);
    s.onErrorContainer = QColor::fromRgb(0x93000A);
    s.surface = QColor::fromRgb(0xF7F9FF);
    s.onSurface = QColor::fromRgb(0x181C20);
    s.surfaceDim = QColor::fromRgb(0xD7DADF);
    s.surfaceBright = QColor::fromRgb(0xF7F9FF);
    s.surfaceContainerLowest = QColor::fromRgb(0xFFFFFF);
    s.surfaceContainerLow = QColor::fromRgb(0xF1F4F9);
    s.surfaceContainer = QColor::fromRgb(0xEBEEF3);
    s.surfaceContainerHigh = QColor::fromRgb(0xE6E8EE);
    s.surfaceContainerHighest = QColor::fromRgb(0xE0E2E8);
    s.onSurfaceVariant = QColor::fromRgb(0x42474E);
    s.outline = QColor::fromRgb(0x72787E);
    s.outlineVariant = QColor::fromRgb(0xC2C7CE);
    s.shadow = QColor::fromRgb(0x000000);
    s.scrim = QColor::fromRgb(0x000000);
    s.inverseSurface = QColor::fromRgb(0x2D3135);
    s.onInverseSurface = QColor::fromRgb(0xEEF1F6);
    s.inversePrimary = QColor::fromRgb(0x99CCFA);
    s.surfaceTint = QColor::fromRgb(0x2D638B);
    return s;
}

ColorScheme generatedDarkScheme()
{
    ColorScheme s;
    s.brightness = Brightness::dark;
    s.primary = QColor::fromRgb(0x99CCFA);
    s.onPrimary = QColor::fromRgb(0x003352);
    s.primaryContainer = QColor::fromRgb(0x094B72);
    s.onPrimaryContainer = QColor::fromRgb(0xCDE5FF);
    s.secondary = QColor::fromRgb(0xB8C8DA);
    s.onSecondary = QColor::fromRgb(0x23323F);
    s.secondaryContainer = QColor::fromRgb(0x394857);
    s.onSecondaryContainer = QColor::fromRgb(0xD4E4F6);
    s.tertiary = QColor::fromRgb(0xD2BFE7);
    s.onTertiary = QColor::fromRgb(0x382A4A);
    s.tertiaryContainer = QColor::fromRgb(0x4F4061);
    s.onTertiaryContainer = QColor::fromRgb(0xEDDCFF);
    s.error = QColor::fromRgb(0xFFB4AB);
    s.onError = QColor::fromRgb(0x690005);
    s.errorContainer = QColor::fromRgb(0x93000A);
    s.onErrorContainer = QColor::fromRgb(0xFFDAD6);
    s.surface = QColor::fromRgb(0x101418);
    s.onSurface = QColor::fromRgb(0xE0E2E8);
    s.surfaceDim = QColor::fromRgb(0x101418);
    s.surfaceBright = QColor::fromRgb(0x36393E);
    s.surfaceContainerLowest = QColor::fromRgb(0x0B0F12);
    s.surfaceContainerLow = QColor::fromRgb(0x181C20);
    s.surfaceContainer = QColor::fromRgb(0x1C2024);
    s.surfaceContainerHigh = QColor::fromRgb(0x272A2E);
    s.surfaceContainerHighest = QColor::fromRgb(0x313539);
    s.onSurfaceVariant = QColor::fromRgb(0xC2C7CE);
    s.outline = QColor::fromRgb(0x8C9198);
    s.outlineVariant = QColor::fromRgb(0x42474E);
    s.shadow = QColor::fromRgb(0x000000);
    s.scrim = QColor::fromRgb(0x000000);
    s.inverseSurface = QColor::fromRgb(0xE0E2E8);
    s.onInverseSurface = QColor::fromRgb(0x2D3135);
    s.inversePrimary = QColor::fromRgb(0x2D638B);
    s.surfaceTint = QColor::fromRgb(0x99CCFA);
    return s;
}

} // namespace velmora
