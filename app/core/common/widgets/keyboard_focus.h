#pragma once

#include <QtGlobal>

class QColor;
class QPainter;
class QRectF;
class QFocusEvent;

namespace velmora {

// Whether a control shows its focus ring: only when the focus came from the keyboard (Tab, a
// shortcut), never from a click, the way browsers show :focus-visible. Focus moved by code (a sheet
// closing, a step opening) shows it only when the person's last input was a key, not a press.
class KeyboardFocus {
public:
    KeyboardFocus();

    // Whether the person last used a key rather than a pointer; true until the first press.
    static bool lastInputWasKeyboard();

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
