/*
 * Turns a button's input into one translucent fill: InteractionState::of reads the state,
 * stateLayerOpacity reduces it to a single opacity, and paintStateLayer draws with that opacity or
 * leaves the painter untouched when it is 0.
 */
#include "core/common/widgets/state_layer.h"

#include "core/common/widgets/keyboard_focus.h"
#include "core/theme/theme_color.h"

#include <QAbstractButton>
#include <QPainter>

#include <algorithm>

namespace velmora {

InteractionState InteractionState::of(const QAbstractButton& button, const KeyboardFocus& focus)
{
    // Comes first because a disabled button can still lie under the mouse.
    if (!button.isEnabled()) {
        return {};
    }
    return {.hovered = button.underMouse(), .pressed = button.isDown(), .focused = button.hasFocus() && focus.visible()};
}

qreal stateLayerOpacity(const InteractionState& state, const tokens::StateOpacities& opacities)
{
    // The largest value wins and nothing is summed: with hover at 0.08 and pressed at 0.1, both
    // together give 0.1.
    qreal opacity = 0;
    if (state.hovered) {
        opacity = std::max(opacity, opacities.hover);
    }
    if (state.focused) {
        opacity = std::max(opacity, opacities.focus);
    }
    if (state.pressed) {
        opacity = std::max(opacity, opacities.pressed);
    }
    return opacity;
}

void paintStateLayer(QPainter& painter, const QRectF& shape, qreal radius, const QColor& content,
                     const InteractionState& state, const tokens::StateOpacities& opacities)
{
    const qreal opacity = stateLayerOpacity(state, opacities);
    if (opacity <= 0) {
        return;
    }
    // A radius of 20 on a 40 × 24 shape becomes 12.
    const qreal corner = std::min({radius, shape.width() / 2, shape.height() / 2});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(content, opacity));
    painter.drawRoundedRect(shape, corner, corner);
    painter.restore();
}

} // namespace velmora
