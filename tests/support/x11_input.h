#pragma once

// A person's pointer and keyboard through the X server's XTEST extension: the events reach the
// application the way real ones do, with the enter and leave events that follow a moving pointer
// (the offscreen platform has none). Only for test programs running under an X display.

#include <QPoint>
#include <QString>
#include <Qt>

// Xlib's display, declared as Xlib does, so this header needs none of its macros.
struct _XDisplay;

namespace velmora::test {

class X11Input {
public:
    // Opens the display named by DISPLAY; aborts the program when there is none or it lacks XTEST.
    X11Input();
    ~X11Input();
    X11Input(const X11Input&) = delete;
    X11Input& operator=(const X11Input&) = delete;

    // Moves the pointer in a few steps, so the widgets on the way see it pass.
    void moveTo(QPoint global);
    void press(Qt::MouseButton button = Qt::LeftButton);
    void release(Qt::MouseButton button = Qt::LeftButton);
    void click(Qt::MouseButton button = Qt::LeftButton);

    // One key, with the modifiers held around it. `key` is a Qt key code for the keys tests use
    // (Tab, Return, Escape, Space, arrows, Backspace) or a printable Latin-1 character.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Types the text one character at a time (printable Latin-1 only), with Shift where it needs it.
    void type(const QString& text);

    // Where the X server has the pointer.
    QPoint pointer() const;

private:
    void sync() const;

    _XDisplay* display_;
    QPoint at_;
};

} // namespace velmora::test
