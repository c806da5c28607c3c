#include "root/window_frame.h"

#include <QWidget>

namespace velmora {

void prepareWindow(QWidget& window)
{
    window.setMinimumSize(kMinimumWindowSize);
    // move() places the frame, decorations included; resize() sizes the content.
    window.move(kInitialWindowFrame.topLeft());
    window.resize(kInitialWindowFrame.size());
}

} // namespace velmora
