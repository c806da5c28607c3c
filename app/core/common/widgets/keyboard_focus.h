#pragma once

#include <QObject>

class QColor;
class QPainter;
class QRectF;
class QWidget;

namespace velmora {

// Whether a control shows its focus ring: only when the focus came from the keyboard (Tab, a
// shortcut), never from a click, the way browsers show :focus-visible. Focus moved by code (a sheet
// closing, a step opening) shows it only when the person's last input was a key, not a press.
//
// A control holds one, made with itself (`KeyboardFocus keyboardFocus_{this};`), and asks visible()
// when it paints: it watches the control's focus changes and repaints it on each, so the control
// needs no focus handlers of its own for the ring. It sees a focus change before the control's own
// focusInEvent does, so that handler may already ask visible().
class KeyboardFocus : public QObject {
public:
    explicit KeyboardFocus(QWidget* widget);

    // Whether the person last used a key rather than a pointer; true until the first press.
    static bool lastInputWasKeyboard();

    bool visible() const { return visible_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void repaint();

    QWidget* widget_;
    bool visible_ = false;
};

// The focus ring: a line of the ring width inside `shape` (rounded by `radius`), so it never needs
// room outside the control and never shifts its neighbours.
void paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color);

} // namespace velmora
