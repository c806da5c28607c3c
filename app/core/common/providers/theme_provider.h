#pragma once

#include "core/common/providers/preferences.h"
#include "core/theme/color_scheme.h"

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace velmora {

enum class ThemeMode { System, Light, Dark };

// The stored text form of a mode: "ThemeMode.system", "ThemeMode.light", "ThemeMode.dark".
QString themeModeName(ThemeMode mode);

// The brightness a mode shows now: the desktop's for the system mode.
Brightness brightnessOf(ThemeMode mode);

// The light, dark or system theme of the application. Dark until the user chooses; the stored
// choice is read once, when the provider is made.
class ThemeProvider : public QObject {
    Q_OBJECT
public:
    explicit ThemeProvider(QObject* parent = nullptr);

    ThemeMode themeMode() const { return themeMode_; }

    // Takes the mode at once and saves it under "theme_mode", then notifies. When the save fails it
    // is only logged and nobody is notified; the mode stays in effect for this run.
    void setThemeMode(ThemeMode mode);

    // Makes `provider` the one every widget inside `root` reaches with of() (the root view calls it).
    static void provide(QWidget* root, ThemeProvider* provider);
    // The provider of the window `widget` sits in; null outside any.
    static ThemeProvider* of(const QWidget* widget);

signals:
    void changed();

private:
    void loadThemeMode();

    std::unique_ptr<Preferences> preferences_;
    ThemeMode themeMode_ = ThemeMode::Dark;
};

} // namespace velmora
