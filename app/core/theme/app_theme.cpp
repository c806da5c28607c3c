/*
 * Builds the light and dark themes as plain values and blends between them. Each colour scheme
 * starts from a generated one and overwrites selected roles, while the dark component colours
 * start from the light ones. light() and dark() join these with the text theme and the status
 * colours, and lerp() mixes two finished themes part by part. The text styles are also available
 * through textTheme() and componentText(), which build their tables once and share them for the
 * life of the program.
 */
#include "core/theme/app_theme.h"

#include <array>

namespace velmora {

namespace {

// Written as 0xAARRGGBB. The distinction matters throughout this code: fromRgba() keeps the top
// byte as alpha, while fromRgb() ignores it and gives an opaque colour.
constexpr QRgb kBrand = 0xFF0077B5;
constexpr QRgb kWhite = 0xFFFFFFFF;

// Roles not assigned here, such as the tertiary group and the outlines, keep their generated
// values.
ColorScheme lightScheme()
{
    ColorScheme s = generatedLightScheme();
    s.primary = QColor::fromRgba(kBrand);
    s.onPrimary = QColor::fromRgba(kWhite);
    s.primaryContainer = QColor::fromRgb(0xE1F5FE);
    s.onPrimaryContainer = QColor::fromRgb(0x0D47A1);
    s.secondary = QColor::fromRgb(0x6B7280);
    s.onSecondary = QColor::fromRgba(kWhite);
    s.secondaryContainer = QColor::fromRgb(0xF3F4F6);
    s.onSecondaryContainer = QColor::fromRgb(0x374151);
    s.error = QColor::fromRgb(0xFF3A33);
    s.onError = QColor::fromRgba(kWhite);
    s.errorContainer = QColor::fromRgb(0xFFEBEE);
    s.onErrorContainer = QColor::fromRgb(0xB71C1C);
    s.surface = QColor::fromRgb(0xFFFDF7);
    s.onSurface = QColor::fromRgb(0x1A1A1A);
    s.surfaceContainer = QColor::fromRgb(0xF8F6F0);
    s.onSurfaceVariant = QColor::fromRgb(0x4A4A4A);
    s.onInverseSurface = QColor::fromRgb(0xFFFDF7);
    s.inversePrimary = QColor::fromRgb(0x90CAF9);
    // These two need fromRgba() to stay translucent: alpha 0x0A is 10 of 255, about 4 %, and 0x60
    // is 96 of 255, about 38 %. With fromRgb() both would be solid black.
    s.shadow = QColor::fromRgba(0x0A000000);
    s.scrim = QColor::fromRgba(0x60000000);
    s.surfaceTint = QColor::fromRgba(kBrand);
    return s;
}

// Overrides fewer roles than the light scheme. The containers of the primary, secondary and error
// groups, for example, keep their generated dark values, so a change to them in lightScheme() has
// no effect here.
ColorScheme darkScheme()
{
    ColorScheme s = generatedDarkScheme();
    s.primary = QColor::fromRgba(kBrand);
    s.onPrimary = QColor::fromRgba(kWhite);
    s.error = QColor::fromRgb(0xFF3A33);
    s.onError = QColor::fromRgb(0xFFD1CB);
    s.surface = QColor::fromRgb(0x121212);
    s.onSurface = QColor::fromRgb(0xE0E0E0);
    s.surfaceContainer = QColor::fromRgb(0x1E1E1E);
    return s;
}

// The initialisers must follow the order in which the struct declares its members. A member left
// out would compile but hold an invalid QColor, and darkComponents() would inherit it.
ComponentColors lightComponents()
{
    return {
        .appBarForeground = QColor::fromRgb(0x1A1A1A),
        .appBarShadow = QColor::fromRgba(0x08000000),
        .elevatedButtonBackground = QColor::fromRgba(kBrand),
        .elevatedButtonForeground = QColor::fromRgba(kWhite),
        .elevatedButtonShadow = QColor::fromRgba(0x1A0077B5),
        // A notch darker than the brand blue, so text in it reads on its own tinted fills too.
        .outlinedButtonForeground = QColor::fromRgb(0x006CA5),
        .outlinedButtonBorder = QColor::fromRgb(0xE5E7EB),
        .textButtonForeground = QColor::fromRgb(0x006CA5),
        .fabBackground = QColor::fromRgba(kBrand),
        .fabForeground = QColor::fromRgba(kWhite),
        .snackBarBackground = QColor::fromRgb(0x111827),
        .snackBarForeground = QColor::fromRgba(kWhite),
        .cardShadow = QColor::fromRgba(0x1F000000),
        .focusRing = QColor::fromRgba(kBrand),
        .tipIcon = QColor::fromRgb(0xFFC107),
        .loaderSweepEnds = QColor::fromRgb(0xFFC300),
        .loaderSweepSecond = QColor::fromRgb(0x4AB5AA),
        .loaderSweepThird = QColor::fromRgb(0x2962FF),
        .primaryText = QColor::fromRgb(0x006CA5),
        .accentText = QColor::fromRgb(0x8A6100),
        .errorText = QColor::fromRgb(0xC62828),
        .successText = QColor::fromRgb(0x047857),
        .warningText = QColor::fromRgb(0xB45309),
        .accentOnBrand = QColor::fromRgb(0xFFD666),
        .alertText = QColor::fromRgb(0xC62828),
        .toastErrorForeground = QColor::fromRgb(0x200000),
        .toastSuccessForeground = QColor::fromRgb(0x00110B),
        .toastWarningForeground = QColor::fromRgb(0x3D2500),
        .presenterSurface = QColor::fromRgb(0xFFFDF7),
        .toolTipBackground = QColor::fromRgb(0x2D3135),
        .toolTipText = QColor::fromRgb(0xFFFDF7),
        .mediaBackground = QColor::fromRgb(0x000000),
        .mediaForeground = QColor::fromRgb(0xFFFFFF),
    };
}

// Starts as a copy of the light set, so whatever is not reassigned is the same in both themes: the
// elevated button's fill and text, the floating button, the loader's sweep and the media colours,
// among others. A change to one of those in lightComponents() changes the dark theme too.
ComponentColors darkComponents()
{
    ComponentColors c = lightComponents();
    c.appBarForeground = QColor::fromRgba(kWhite);
    c.appBarShadow = QColor::fromRgb(0x000000);
    c.elevatedButtonShadow = QColor::fromRgba(0x40000000);
    c.outlinedButtonBorder = QColor::fromRgb(0x374151);
    c.snackBarBackground = QColor::fromRgb(0x2A2A2A);
    // On a dark surface a shadow needs more depth to show at all.
    c.cardShadow = QColor::fromRgba(0x66000000);
    // The brand blue is too dark to mark focus on the dark surface; its light tone is not.
    c.focusRing = QColor::fromRgb(0x93CCFF);
    // On the dark surfaces the brand blue and the red need their lighter tones to be read as text.
    c.outlinedButtonForeground = QColor::fromRgb(0x5FB2F4);
    c.textButtonForeground = QColor::fromRgb(0x5FB2F4);
    c.primaryText = QColor::fromRgb(0x5FB2F4);
    c.accentText = QColor::fromRgb(0xEAB336);
    c.errorText = QColor::fromRgb(0xFF6B63);
    c.successText = QColor::fromRgb(0x34D399);
    c.warningText = QColor::fromRgb(0xF59E0B);
    // This text stands on the alert card's own fill, not on the dark page, so it does not take a
    // lighter tone like the text colours above; it is darker than the light theme's 0xC62828.
    c.alertText = QColor::fromRgb(0x8C1D18);
    c.toastWarningForeground = QColor::fromRgb(0x1F0F00);
    c.presenterSurface = QColor::fromRgb(0x242424);
    c.toolTipBackground = QColor::fromRgb(0x2E2E2E);
    c.toolTipText = QColor::fromRgb(0xE0E0E0);
    return c;
}

// The list that lerp() walks. A colour added to ComponentColors must be added here as well:
// nothing checks this at compile time, and a missing one would be an invalid QColor in every
// blended theme. The array's type is deduced from its entries, so they must all be QColor members.
constexpr std::array kComponentColors{
    &ComponentColors::appBarForeground,
    &ComponentColors::appBarShadow,
    &ComponentColors::elevatedButtonBackground,
    &ComponentColors::elevatedButtonForeground,
    &ComponentColors::elevatedButtonShadow,
    &ComponentColors::outlinedButtonForeground,
    &ComponentColors::outlinedButtonBorder,
    &ComponentColors::textButtonForeground,
    &ComponentColors::fabBackground,
    &ComponentColors::fabForeground,
    &ComponentColors::snackBarBackground,
    &ComponentColors::snackBarForeground,
    &ComponentColors::cardShadow,
    &ComponentColors::focusRing,
    &ComponentColors::tipIcon,
    &ComponentColors::loaderSweepEnds,
    &ComponentColors::loaderSweepSecond,
    &ComponentColors::loaderSweepThird,
    &ComponentColors::primaryText,
    &ComponentColors::accentText,
    &ComponentColors::errorText,
    &ComponentColors::successText,
    &ComponentColors::warningText,
    &ComponentColors::accentOnBrand,
    &ComponentColors::alertText,
    &ComponentColors::toastErrorForeground,
    &ComponentColors::toastSuccessForeground,
    &ComponentColors::toastWarningForeground,
    &ComponentColors::presenterSurface,
    &ComponentColors::toolTipBackground,
    &ComponentColors::toolTipText,
    &ComponentColors::mediaBackground,
    &ComponentColors::mediaForeground,
};

} // namespace

// Each member is read from both sets and written to the result through the same member pointer. A
// colour equal in both sets comes out unchanged at any t, so the media colours, for instance, hold
// still during a theme change.
ComponentColors ComponentColors::lerp(const ComponentColors& a, const ComponentColors& b, qreal t)
{
    ComponentColors mixed;
    for (const auto member : kComponentColors) {
        mixed.*member = lerpColor(a.*member, b.*member, t);
    }
    return mixed;
}

// Each pair is a size followed by a font weight. bodyMedium has the same 16 and 400 as bodyLarge,
// so component styles that want smaller body text set their own size.
TextTheme AppTheme::buildTextTheme()
{
    return {
        .displayLarge = {57, 600},
        .displayMedium = {45, 400},
        .displaySmall = {36, 400},
        .headlineLarge = {32, 400},
        .headlineMedium = {28, 400},
        .headlineSmall = {24, 600},
        .titleLarge = {20, 600},
        .titleMedium = {16, 500},
        .titleSmall = {14, 500},
        .bodyLarge = {16, 400},
        .bodyMedium = {16, 400},
        .bodySmall = {12, 400},
        .labelLarge = {14, 500},
        .labelMedium = {12, 500},
        .labelSmall = {11, 500},
    };
}

// Built on the first call and never changed afterwards, so callers may keep the reference.
// AppTheme objects carry their own copies, equal because they come from the same builder.
const TextTheme& textTheme()
{
    static const TextTheme text = AppTheme::buildTextTheme();
    return text;
}

// Derives the component styles from the text theme, so a change to a base style spreads:
// labelLarge feeds buttonLabel, textButton and tagLabel. Values set here win over the base:
// tagLabel turns labelLarge's 14 and 500 into 12 and 700. The lambda runs once, on the first call,
// and itself triggers textTheme().
const ComponentTextStyles& componentText()
{
    static const ComponentTextStyles styles = [] {
        const TextTheme& t = textTheme();
        return ComponentTextStyles{
            .buttonLabel = t.labelLarge.withWeight(600),
            .textButton = t.labelLarge,
            .fieldInput = t.bodyLarge,
            .fieldLabel = t.bodyMedium.withSize(12),
            .fieldError = t.bodySmall,
            .waitMessage = t.bodyMedium.withWeight(700).withSize(13),
            .retryTitle = t.titleMedium.withWeight(600),
            .emptyTitle = t.bodyMedium.withWeight(700),
            .alertMessage = t.bodyLarge.withWeight(600),
            .tagLabel = t.labelLarge.withSize(12).withWeight(700),
            .toastMessage = t.bodyMedium.withSize(14),
        };
    }();
    return styles;
}

AppTheme AppTheme::light()
{
    // The values are matched to AppTheme's members by position: colours, text, components, status
    // colours.
    return {lightScheme(), buildTextTheme(), lightComponents(), CustomColors::light()};
}

AppTheme AppTheme::dark()
{
    return {darkScheme(), buildTextTheme(), darkComponents(), CustomColors::dark()};
}

// The text theme is taken from the first theme without mixing, which relies on both themes having
// the same one. The brightness comes from the scheme's blend and flips at t = 0.5, so isDark()
// changes in the middle of a transition while the colours are still moving.
AppTheme AppTheme::lerp(const AppTheme& a, const AppTheme& b, qreal t)
{
    return {ColorScheme::lerp(a.colors, b.colors, t), a.text, ComponentColors::lerp(a.components, b.components, t),
            a.custom.lerp(&b.custom, t)};
}

} // namespace velmora
