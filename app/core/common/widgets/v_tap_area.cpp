/*
 * Turns a button into a container whose child views show its content but leave the pointer to it.
 * Sizes come from the layout the caller sets, and child widgets are made transparent to the mouse
 * as they are added. Painting goes from the bottom up: the fill and edge, the state layer, then
 * the focus ring, with the children drawn over it by Qt.
 */
#include "core/common/widgets/v_tap_area.h"

#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QChildEvent>
#include <QLayout>
#include <QPainter>

namespace velmora {

VTapArea::VTapArea(std::function<void()> onTap, VTapAreaStyle style, QWidget* parent)
    : VPressable(parent), style_(std::move(style))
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
    // Until a layout is set, the button's own hint stands in.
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
        // The attribute also covers whatever the child itself contains, so a press on nested views
        // lands on the area too.
        static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void VTapArea::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    paintSurface(painter, box,
                 {.fill = highlight_ ? highlight_ : style_.background, .border = style_.border, .radius = style_.radius},
                 theme);
    paintStateLayer(painter, box, style_.radius, style_.stateColor.resolve(theme),
                    InteractionState::of(*this, keyboardFocus_), style_.states);
    if (keyboardFocus_.visible() && hasFocus()) {
        paintFocusRing(painter, QRectF(rect()), style_.radius, theme.components.focusRing);
    }
}

void VTapArea::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    // The state layer depends on the pointer, so entering and leaving each ask for a repaint.
    update();
}

void VTapArea::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

} // namespace velmora
