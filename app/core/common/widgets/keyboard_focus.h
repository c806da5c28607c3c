#pragma once

#include <QtGlobal>

class QColor;
class QPainter;
class QRectF;
class QFocusEvent;

namespace velmora {

// Whether a control shows its focus ring: only when the focus came from the keyboard (Tab, a
// shortcut) or from code, never from a click, the way browsers show :focus-visible.
class KeyboardFocus {
public:
    void focusIn(const QFocusEvent* event);
    void focusOut() { visible_ = false; }
    bool visible() const { return visible_; }

private:
    bool visible_ = false;
};

// The focus ring: a line of the ring width inside `shape` (rounded by `radius`), so it never needs
// room outside the control and never shifts its neighbours.
void paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color);

} // namespace velmora
