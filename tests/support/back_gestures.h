#pragma once

// The three ways a person asks to go back, given as they come from the keyboard and the mouse: a key
// reaches the widget with the keyboard focus (the window when none has it, the popup when one is
// open); the mouse's back button is pressed on the widget under the pointer.

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace velmora::test {

enum class BackGesture { escape, altLeft, backButton };

inline constexpr BackGesture kBackGestures[] = {BackGesture::escape, BackGesture::altLeft, BackGesture::backButton};

inline const char* nameOf(BackGesture gesture)
{
    switch (gesture) {
    case BackGesture::escape:
        return "Escape";
    case BackGesture::altLeft:
        return "Alt+Left";
    case BackGesture::backButton:
        return "the mouse's back button";
    }
    return "";
}

// Gives the gesture to `window`; the back button is pressed at `at` (window coordinates), its middle
// when none is given.
inline void giveBack(QWidget& window, BackGesture gesture, QPoint at = {})
{
    if (gesture == BackGesture::backButton) {
        const QPoint point = at.isNull() ? window.rect().center() : at;
        QWidget* under = window.childAt(point);
        QWidget* receiver = under ? under : &window;
        QTest::mouseClick(receiver, Qt::BackButton, {}, receiver->mapFrom(&window, point));
        return;
    }
    QWidget* receiver = &window;
    if (QWidget* popup = QApplication::activePopupWidget()) {
        receiver = popup->focusWidget() ? popup->focusWidget() : popup;
    } else if (QWidget* focused = QApplication::focusWidget(); focused && focused->window() == &window) {
        receiver = focused;
    }
    if (gesture == BackGesture::escape) {
        QTest::keyClick(receiver, Qt::Key_Escape);
    } else {
        QTest::keyClick(receiver, Qt::Key_Left, Qt::AltModifier);
    }
}

} // namespace velmora::test
