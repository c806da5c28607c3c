#pragma once

#include "core/theme/color_scheme.h"
#include "core/theme/custom_colors.h"
#include "core/theme/text_theme.h"

namespace velmora {

// The colours of the application's own component styles, one set per theme.
struct ComponentColors {
    QColor appBarForeground;
    QColor appBarShadow;
    QColor elevatedButtonBackground;
    QColor elevatedButtonForeground;
    QColor elevatedButtonShadow;
    QColor outlinedButtonForeground;
    QColor outlinedButtonBorder;
    QColor textButtonForeground;
    QColor fabBackground;
    QColor fabForeground;
    QColor snackBarBackground;
    QColor snackBarForeground;
    // The soft shadow under a lifted card.
    QColor cardShadow;
    // The keyboard focus ring around a focused control.
    QColor focusRing;
    // The amber of the tip card's sun.
    QColor tipIcon;
    // The ring spinner's sweep: first and last stop, then the two between.
    QColor loaderSweepEnds;
    QColor loaderSweepSecond;
    QColor loaderSweepThird;
    // Text in a hue of the theme, a tone that reads on the page and the raised surfaces where the
    // hue itself would not (fills keep the hue): links, text buttons, headers in the brand blue;
    // highlights and titles in the accent yellow; errors and messages under fields in red.
    QColor primaryText;
    QColor accentText;
    QColor errorText;
    QColor successText;
    QColor warningText;
    // The accent's pale tone, for large text on the brand blue.
    QColor accentOnBrand;
    // The alert card's message and icon on its own fill.
    QColor alertText;
    // A toast's message and icon on the fill of its kind (the info toast's is the snack bar's).
    QColor toastErrorForeground;
    QColor toastSuccessForeground;
    QColor toastWarningForeground;
    // Dialogs, sheets and drawers: the page's surface in the light theme, a raised tone in the dark
    // one, so a presenter stands apart from the page beneath its scrim.
    QColor presenterSurface;
    // Tool tips, in the theme's own tones.
    QColor toolTipBackground;
    QColor toolTipText;
    // A picture viewer over the whole window: a black page with white controls, in both themes, so
    // the pictures are seen as they are.
    QColor mediaBackground;
    QColor mediaForeground;

    static ComponentColors lerp(const ComponentColors& a, const ComponentColors& b, qreal t);
};

// One of the two visual themes: the colour roles, the text theme, the component colours and the
// status colours. Themes are values; each call of light() or dark() builds a new one.
struct AppTheme {
    ColorScheme colors;
    TextTheme text;
    ComponentColors components;
    CustomColors custom;

    Brightness brightness() const { return colors.brightness; }
    bool isDark() const { return colors.brightness == Brightness::dark; }

    static AppTheme light();
    static AppTheme dark();
    static AppTheme of(Brightness brightness) { return brightness == Brightness::dark ? dark() : light(); }
    static TextTheme buildTextTheme();

    // Every colour moved from `a` (t = 0) to `b` (t = 1); the text theme is the same in both.
    static AppTheme lerp(const AppTheme& a, const AppTheme& b, qreal t);
};

} // namespace velmora
