/*
 * Saves the wanted theme mode and language in a preferences file inside a temporary folder, then
 * makes the three providers and attaches each to the window. A preference that cannot be written
 * throws before the providers exist.
 */
#include "window_providers.h"

#include <QWidget>

#include <stdexcept>

namespace velmora::test {

WindowProviders::WindowProviders(QWidget& window, Brightness brightness, const QString& languageCode)
{
    Preferences::useFile(folder.filePath(QStringLiteral("preferences.ini")));
    // Saved before the providers read them, as a choice made in an earlier run.
    const auto preferences = Preferences::open();
    const ThemeMode mode = brightness == Brightness::dark ? ThemeMode::Dark : ThemeMode::Light;
    if (!preferences->setText(preference_keys::themeMode, themeModeName(mode))
        || !preferences->setText(preference_keys::appLocale, languageCode)) {
        throw std::runtime_error("the preferences of the window could not be written");
    }
    theme = std::make_unique<ThemeProvider>();
    language = std::make_unique<LanguageProvider>();
    notifications = std::make_unique<NotificationProvider>(permission);
    ThemeProvider::provide(&window, theme.get());
    LanguageProvider::provide(&window, language.get());
    NotificationProvider::provide(&window, notifications.get());
}

WindowProviders::~WindowProviders()
{
    // Runs before the members are destroyed, so the preferences stop pointing into `folder` before
    // QTemporaryDir deletes it.
    Preferences::useFile({});
}

} // namespace velmora::test
