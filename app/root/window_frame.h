#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace velmora {

// The main window's smallest size and its frame at start-up (left 100, top 100, 1200 x 900).
inline constexpr QSize kMinimumWindowSize{900, 600};
inline constexpr QRect kInitialWindowFrame{100, 100, 1200, 900};

// Sets the window's minimum size and places and sizes its frame, decorations included (the window
// manager may still adjust both), and gives it the background of the person's saved theme: the host
// shows it before the root view is made.
void prepareWindow(QWidget& window);

} // namespace velmora
