/*
 * Holds the theme mode, saves it as text and resolves it to a brightness. Construction loads the
 * stored name by comparing it with themeModeName for each mode, so the same function defines both
 * the written and the accepted form. Widgets reach the provider through a property on one of their
 * ancestors.
 */
#include "core/common/providers/theme_provider.h"

#include "core/theme/platform_brightness.h"

#include <QPointer>
#include <QWidget>

#include <array>

namespace velmora {

namespace {

// The modes loadThemeMode can recognise: one left out here could be saved but would load as
// System.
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
    // Reached only by a value outside the enum, which is undefined behaviour; a new mode needs its
    // case in both switches.
    Q_UNREACHABLE();
}

Brightness brightnessOf(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::System:
        // Asked on each call and not kept, so the result follows the desktop's current setting.
        return platformBrightness();
    case ThemeMode::Light:
        return Brightness::light;
    case ThemeMode::Dark:
        return Brightness::dark;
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
        // With nothing stored the default Dark stays, unlike an unknown text, which gives System.
        return;
    }
    // A text that names no mode means the system's.
    themeMode_ = ThemeMode::System;
    for (const ThemeMode mode : kModes) {
        // "ThemeMode.light" selects Light, while a bare "light" matches nothing and leaves System.
        if (themeModeName(mode) == **stored) {
            themeMode_ = mode;
        }
    }
}

namespace {

constexpr auto kThemeProviderProperty = "velmoraThemeProvider";

} // namespace

void ThemeProvider::provide(QWidget* root, ThemeProvider* provider)
{
    root->setProperty(kThemeProviderProperty, QVariant::fromValue(QPointer<QObject>(provider)));
}

ThemeProvider* ThemeProvider::of(const QWidget* widget)
{
    for (const QWidget* current = widget; current != nullptr; current = current->parentWidget()) {
        const QVariant held = current->property(kThemeProviderProperty);
        if (held.isValid()) {
            // The nearest ancestor with the property ends the search, even if its provider is
            // gone; the result is then null.
            return qobject_cast<ThemeProvider*>(held.value<QPointer<QObject>>().data());
        }
    }
    return nullptr;
}

} // namespace velmora
