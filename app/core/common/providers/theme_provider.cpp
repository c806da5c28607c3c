#include "core/common/providers/theme_provider.h"

#include <array>

namespace velmora {

namespace {

constexpr std::array kModes{ThemeMode::System, ThemeMode::Light, ThemeMode::Dark};

} // namespace

QString themeModeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::System:
        return QStringLiteral("ThemeMode.system");
    case ThemeMode::Light:
        return QStringLiteral("ThemeMode.light");
    case ThemeMode::Dark:
        return QStringLiteral("ThemeMode.dark");
    }
    Q_UNREACHABLE();
}

ThemeProvider::ThemeProvider(QObject* parent) : QObject(parent), preferences_(Preferences::open())
{
    loadThemeMode();
}

void ThemeProvider::setThemeMode(ThemeMode mode)
{
    themeMode_ = mode;
    if (const auto saved = preferences_->setText(preference_keys::themeMode, themeModeName(mode)); !saved) {
        qCDebug(lcPreferences).noquote() << "Error saving theme mode: " + saved.error().message;
        return;
    }
    emit changed();
}

void ThemeProvider::loadThemeMode()
{
    const auto stored = preferences_->text(preference_keys::themeMode);
    if (!stored) {
        qCDebug(lcPreferences).noquote() << "Error loading theme mode: " + stored.error().message;
        return;
    }
    if (!stored->has_value()) {
        return;
    }
    // A text that names no mode means the system's.
    themeMode_ = ThemeMode::System;
    for (const ThemeMode mode : kModes) {
        if (themeModeName(mode) == **stored) {
            themeMode_ = mode;
        }
    }
}

} // namespace velmora
