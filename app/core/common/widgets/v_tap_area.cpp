#include "core/common/widgets/v_tap_area.h"

#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QChildEvent>
#include <QLayout>
#include <QPainter>

namespace velmora {

VTapArea::VTapArea(std::function<void()> onTap, VTapAreaStyle style, QWidget* parent)
    : QAbstractButton(parent), style_(std::move(style))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
}

void VTapArea::setStyle(VTapAreaStyle style)
{
    style_ = std::move(style);
    update();
}

void VTapArea::setHighlight(std::optional<ThemeColor> highlight)
{
    highlight_ = std::move(highlight);
    update();
}

QSize VTapArea::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint();
}

QSize VTapArea::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QAbstractButton::minimumSizeHint();
}

void VTapArea::childEvent(QChildEvent* event)
{
    QAbstractButton::childEvent(event);
    if (event->added() && event->child()->isWidgetType()) {
        static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void VTapArea::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(style_.border ? QPen(style_.border->resolve(theme), 1) : QPen(Qt::NoPen));
    painter.setBrush(highlight_ ? highlight_->resolve(theme)
                                : style_.background ? style_.background->resolve(theme) : QColor(Qt::transparent));
    painter.drawRoundedRect(box, style_.radius, style_.radius);
    if (isDown() || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush((isDown() ? style_.pressOverlay : style_.hoverOverlay).resolve(theme));
        painter.drawRoundedRect(box, style_.radius, style_.radius);
    }
    if (keyboardFocus_.visible() && hasFocus()) {
        paintFocusRing(painter, QRectF(rect()), style_.radius, theme.components.focusRing);
    }
}

void VTapArea::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void VTapArea::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

} // namespace velmora
