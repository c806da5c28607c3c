/*
 * Sends pointer and keyboard input to the X server as XTEST events over a connection this object
 * opens and closes itself. Qt buttons and keys are first translated into X button numbers and key
 * syms, and a key sym then into a key code of the current keyboard map. Moves, presses, releases
 * and key strokes end in sync(), so the server has handled them before the call returns. `at_`
 * remembers where the last move ended and is the start of the next one.
 */
#include "x11_input.h"

#include <QtGlobal>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <utility>
#include <vector>

namespace velmora::test {

namespace {

unsigned int xButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::MiddleButton: return 2;
    case Qt::RightButton: return 3;
    // X numbers the scroll wheel's directions 4 to 7, so the side buttons start at 8.
    case Qt::BackButton: return 8;
    case Qt::ForwardButton: return 9;
    default: qFatal("X11Input: no X button for Qt button %d", int(button));
    }
    return 0;
}

KeySym keySym(int key)
{
    switch (key) {
    case Qt::Key_Tab: return XK_Tab;
    // The same key as Tab; key() adds the Shift that makes it a backtab.
    case Qt::Key_Backtab: return XK_Tab;
    case Qt::Key_Return: return XK_Return;
    case Qt::Key_Enter: return XK_KP_Enter;
    case Qt::Key_Escape: return XK_Escape;
    case Qt::Key_Space: return XK_space;
    case Qt::Key_Backspace: return XK_BackSpace;
    case Qt::Key_Left: return XK_Left;
    case Qt::Key_Right: return XK_Right;
    case Qt::Key_Up: return XK_Up;
    case Qt::Key_Down: return XK_Down;
    default: break;
    }
    // Latin-1 key syms are the characters' own codes.
    if (key >= 0x20 && key <= 0xff) {
        // Qt's letter codes are those of the capitals: Qt::Key_A is 0x41, the sym of 'A', which
        // key() sends with Shift. Pass 'a' for the unshifted key.
        return KeySym(key);
    }
    qFatal("X11Input: no key sym for key 0x%x", key);
    return NoSymbol;
}

} // namespace

X11Input::X11Input() : display_(XOpenDisplay(nullptr))
{
    if (!display_) {
        qFatal("X11Input: cannot open the display named by DISPLAY (%s)", qgetenv("DISPLAY").constData());
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        qFatal("X11Input: the display has no XTEST extension");
    }
    at_ = pointer();
}

X11Input::~X11Input()
{
    XCloseDisplay(display_);
}

void X11Input::moveTo(QPoint global)
{
    constexpr int kSteps = 6;
    const QPoint from = at_;
    for (int step = 1; step <= kSteps; ++step) {
        // Multiplied before it is divided, so the last step lands exactly on `global`. From x = 0
        // to 100 the steps are 17, 33, 50, 67, 83 and 100.
        const QPoint on = from + (global - from) * step / kSteps;
        // Screen -1 is the one the pointer is on. The last argument is a delay in milliseconds,
        // and CurrentTime is 0, so nothing waits.
        XTestFakeMotionEvent(display_, -1, on.x(), on.y(), CurrentTime);
        XFlush(display_);
    }
    at_ = global;
    sync();
}

void X11Input::press(Qt::MouseButton button)
{
    XTestFakeButtonEvent(display_, xButton(button), True, CurrentTime);
    sync();
}

void X11Input::release(Qt::MouseButton button)
{
    XTestFakeButtonEvent(display_, xButton(button), False, CurrentTime);
    sync();
}

void X11Input::click(Qt::MouseButton button)
{
    press(button);
    release(button);
}

void X11Input::key(int key, Qt::KeyboardModifiers modifiers)
{
    const KeySym sym = keySym(key);
    const KeyCode code = XKeysymToKeycode(display_, sym);
    if (code == 0) {
        qFatal("X11Input: the keyboard map has no key for sym 0x%lx", sym);
    }
    // A character on the key's shifted level needs Shift, as a person would press it.
    const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != sym && XkbKeycodeToKeysym(display_, code, 0, 1) == sym;
    // On a US layout 'A' shares its key with 'a': level 0 gives 'a' and level 1 gives 'A', so
    // Shift is added. For 'a' level 0 already matches.
    if (key == Qt::Key_Backtab || shifted) {
        modifiers |= Qt::ShiftModifier;
    }
    std::vector<KeyCode> held;
    for (const auto& [modifier, modifierSym] : {std::pair{Qt::ShiftModifier, XK_Shift_L},
                                                std::pair{Qt::ControlModifier, XK_Control_L},
                                                std::pair{Qt::AltModifier, XK_Alt_L}}) {
        if (modifiers.testFlag(modifier)) {
            held.push_back(XKeysymToKeycode(display_, modifierSym));
            XTestFakeKeyEvent(display_, held.back(), True, CurrentTime);
        }
    }
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    // Let go in the reverse order: with Shift and Control held, Control is released first and
    // Shift last.
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        XTestFakeKeyEvent(display_, *it, False, CurrentTime);
    }
    sync();
}

void X11Input::type(const QString& text)
{
    for (const QChar character : text) {
        key(character.unicode());
    }
}

QPoint X11Input::pointer() const
{
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &x, &y, &mask);
    return {rootX, rootY};
}

void X11Input::sync() const
{
    // The server has taken the events once it answers; the application reads them in its loop.
    XSync(display_, False);
}

} // namespace velmora::test
