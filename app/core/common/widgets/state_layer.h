#pragma once

#include "core/theme/tokens.h"

#include <QColor>
#include <QRectF>

class QAbstractButton;
class QPainter;

namespace velmora {

class KeyboardFocus;

// What a painted control shows of the person's input: the pointer over it, a press, the keyboard
// focus (only when it came from the keyboard, as KeyboardFocus::visible() says).
struct InteractionState {
    bool hovered = false;
    bool pressed = false;
    bool focused = false;

    // A button's state; a disabled button shows none.
    static InteractionState of(const QAbstractButton& button, const KeyboardFocus& focus);
};

// The opacity of the state layer: the strongest of the states shown, 0 at rest.
qreal stateLayerOpacity(const InteractionState& state, const tokens::StateOpacities& opacities);

// The state layer: the control's content colour at the state's opacity over `shape`, rounded by
// `radius` (at most half the shorter side: a circle for a round control). Painted over the
// control's fill and under its content; nothing at rest. The focus ring is painted on top, apart.
void paintStateLayer(QPainter& painter, const QRectF& shape, qreal radius, const QColor& content,
                     const InteractionState& state, const tokens::StateOpacities& opacities = tokens::controlStates);

} // namespace velmora
