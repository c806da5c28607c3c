#include "core/utils/first_frame_logger.h"

#include "core/utils/logging.h"

#include <QEvent>

namespace velmora {

void FirstFrameLogger::watch(QObject* window)
{
    window->installEventFilter(new FirstFrameLogger(window));
}

bool FirstFrameLogger::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        qCInfo(lcApp).noquote() << "[Velmora] Main window shown";
        watched->removeEventFilter(this);
        deleteLater();
    }
    return false;
}

} // namespace velmora
