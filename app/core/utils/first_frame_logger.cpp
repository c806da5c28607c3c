/*
 * A filter on the whole application sees paints of every widget, matches them by window and
 * retires after the first hit.
 */
#include "core/utils/first_frame_logger.h"

#include "core/utils/logging.h"

#include <QCoreApplication>
#include <QEvent>

namespace velmora {

void FirstFrameLogger::watch(QWidget* root)
{
    QCoreApplication::instance()->installEventFilter(new FirstFrameLogger(root));
}

bool FirstFrameLogger::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType() && root_
        && static_cast<QWidget*>(watched)->window() == root_->window()) {
        qCInfo(lcApp).noquote() << "[Velmora] Main window shown";
        QCoreApplication::instance()->removeEventFilter(this);
        // Deletion waits for the event loop because this object's own handler is still running.
        deleteLater();
    }
    return false;
}

} // namespace velmora
