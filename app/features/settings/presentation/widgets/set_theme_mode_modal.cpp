/*
 * Builds the theme sheet by turning the three theme modes into SettingsChoice entries, whose press
 * handlers set the mode on the provider, and leaving layout and closing to SettingsSheet.
 */
#include "features/settings/presentation/widgets/set_theme_mode_modal.h"

#include "features/settings/l10n/settings_texts.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace velmora {

QString themeModeLabel(ThemeMode mode, const AppLocalizations& texts)
{
    switch (mode) {
    case ThemeMode::System:
        return texts.settings().settingsThemeSystem();
    case ThemeMode::Light:
        return texts.settings().settingsThemeOff();
    case ThemeMode::Dark:
        return texts.settings().settingsThemeOn();
    }
    // A new ThemeMode needs its own case above, since reaching this point is undefined behaviour.
    Q_UNREACHABLE();
}

namespace {

std::vector<SettingsChoice> modeChoices(ThemeProvider& theme, const AppLocalizations& texts)
{
    std::vector<SettingsChoice> choices;
    for (const ThemeMode mode : {ThemeMode::System, ThemeMode::Light, ThemeMode::Dark}) {
        // The row keeps this handler, so it holds the provider through a QPointer, which turns
        // null when the provider is destroyed; a later press then sets nothing.
        choices.push_back({.label = themeModeLabel(mode, texts),
                           .current = theme.themeMode() == mode,
                           .onPressed = [provider = QPointer<ThemeProvider>(&theme), mode] {
                               if (provider) {
                                   provider->setThemeMode(mode);
                               }
                           }});
    }
    return choices;
}

} // namespace

SetThemeModeModal::SetThemeModeModal(ThemeProvider& theme, const AppLocalizations& texts, QWidget* parent)
    : SettingsSheet(texts.settings().settingsDarkMode(), modeChoices(theme, texts), parent)
{
}

} // namespace velmora
