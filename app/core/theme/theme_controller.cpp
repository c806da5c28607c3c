/*
 * Holds a window's theme and moves it from one brightness to another. setBrightness picks the two
 * ends of the change, the animation feeds mixes of them to apply, and apply stores each mix, hands
 * it to the window as a palette and emits changed(). Widgets find the controller through a dynamic
 * property on the root, which appTheme looks up through the chain of parents.
 */
#include "core/theme/theme_controller.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_style.h"
#include "core/theme/theme_palette.h"

#include <QToolTip>
#include <QVariant>
#include <QWidget>

namespace velmora {

namespace {

// The dynamic property of the root widget that holds its controller.
constexpr const char* kControllerProperty = "velmora.themeController";

} // namespace

// The root owns the controller as its QObject parent. target_ and current_ copy from_, so from_
// must stay declared before them.
ThemeController::ThemeController(QWidget* root, Brightness initial)
    : QObject(root), root_(root), from_(AppTheme::of(initial)), target_(from_), current_(from_)
{
    AppStyle::install();
    app_fonts::useBrandFamilyEverywhere();
    // Stored as a plain QObject pointer because of() reads that exact type back before casting it.
    root->setProperty(kControllerProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    transition_.setDuration(int(kTransition.count()));
    transition_.setStartValue(0.0);
    transition_.setEndValue(1.0);
    connect(&transition_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& step) { apply(AppTheme::lerp(from_, target_, step.toReal())); });
    apply(current_);
}

void ThemeController::setBrightness(Brightness brightness)
{
    // Compared with the target, not with the colours shown, so asking again for the same
    // brightness during a change does not restart it.
    if (brightness == target_.brightness()) {
        return;
    }
    transition_.stop();
    // Starts from the mix now shown, so a change reversed halfway turns back without a jump in
    // colour.
    from_ = current_;
    target_ = AppTheme::of(brightness);
    if (root_ && root_->isVisible()) {
        transition_.start();
    } else {
        apply(target_);
    }
}

void ThemeController::apply(const AppTheme& theme)
{
    // Stored before the palette is set, because setPalette notifies widgets at once and they read
    // the theme from here.
    current_ = theme;
    if (root_) {
        const QPalette palette = themePalette(current_);
        root_->setPalette(palette);
        // Tool tips are windows of their own, outside the root.
        QToolTip::setPalette(palette);
    }
    emit changed();
}

ThemeController* ThemeController::of(const QWidget* widget)
{
    // Begins at the widget itself and climbs, so the nearest controller wins. A dialog with a
    // parent widget also reaches its parent's controller this way.
    for (const QWidget* current = widget; current != nullptr; current = current->parentWidget()) {
        const QVariant held = current->property(kControllerProperty);
        if (held.isValid()) {
            return qobject_cast<ThemeController*>(held.value<QObject*>());
        }
    }
    return nullptr;
}

const AppTheme& appTheme(const QWidget* widget)
{
    if (const ThemeController* controller = ThemeController::of(widget)) {
        return controller->theme();
    }
    static const AppTheme fallback = AppTheme::light();
    return fallback;
}

} // namespace velmora
