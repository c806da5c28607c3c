#pragma once

#include "core/theme/app_theme.h"

#include <QObject>
#include <QPointer>
#include <QVariantAnimation>

#include <chrono>

class QWidget;

namespace velmora {

// The theme in effect in one window. It gives the window the theme's palette and style sheet, and
// moves every colour of the theme, the status colours included, from the old theme to the new one
// over 200 ms when the brightness changes while the window is shown.
//
// Widgets read the theme in effect with appTheme(this) each time they draw. Every step of a change
// reaches each widget of the window as a palette change, which repaints it.
class ThemeController : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kTransition{200};

    // Becomes the theme of `root` and of every widget inside it, at once in `initial`.
    ThemeController(QWidget* root, Brightness initial);

    // The theme in effect: during a change, the mix of the two themes at the current step.
    const AppTheme& theme() const { return current_; }

    // The brightness chosen last (reached once the change ends).
    Brightness brightness() const { return target_.brightness(); }

    // Moves to the theme of `brightness`: animated when the window is shown, else at once.
    void setBrightness(Brightness brightness);

    // The running change; tests step through it with setCurrentTime.
    QVariantAnimation& transition() { return transition_; }

    // The controller of the window `widget` sits in, or null.
    static ThemeController* of(const QWidget* widget);

signals:
    void changed();

private:
    void apply(const AppTheme& theme);

    QPointer<QWidget> root_;
    AppTheme from_;
    AppTheme target_;
    AppTheme current_;
    QVariantAnimation transition_;
};

// The theme in effect where `widget` sits; the light theme outside any themed window.
const AppTheme& appTheme(const QWidget* widget);

} // namespace velmora
