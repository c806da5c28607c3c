#include "core/common/widgets/v_label.h"

#include "core/theme/theme_controller.h"

#include <QEvent>

namespace velmora {

VLabel::VLabel(const QString& text, const TextStyle& style, std::optional<ThemeColor> color, QWidget* parent)
    : QLabel(text, parent), color_(std::move(color))
{
    setFont(style.font());
    setTextFormat(Qt::PlainText);
    applyColor();
}

void VLabel::setTextStyle(const TextStyle& style)
{
    setFont(style.font());
}

void VLabel::setColor(std::optional<ThemeColor> color)
{
    color_ = std::move(color);
    applyColor();
}

void VLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyColor();
    }
}

void VLabel::applyColor()
{
    if (!color_ || applying_) {
        return;
    }
    // Setting the colour is itself a palette change: it must not set it again.
    applying_ = true;
    // Only the text colour is the label's own; every other role stays its parent's.
    QPalette own;
    const QColor color = color_->resolve(appTheme(this));
    own.setColor(QPalette::Active, QPalette::WindowText, color);
    own.setColor(QPalette::Inactive, QPalette::WindowText, color);
    setPalette(own);
    applying_ = false;
}

} // namespace velmora
