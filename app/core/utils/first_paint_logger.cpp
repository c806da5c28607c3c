/*
 * A filter on the application, not the widget, also receives paints of descendants, and it retires
 * after the first match.
 */
#include "core/utils/first_paint_logger.h"

#include "core/utils/logging.h"

#include <QCoreApplication>
#include <QEvent>

namespace velmora {

void FirstPaintLogger::watch(QWidget* watched, std::function<QString()> line)
{
    QCoreApplication::instance()->installEventFilter(new FirstPaintLogger(watched, std::move(line)));
}

bool FirstPaintLogger::eventFilter(QObject* watched, QEvent* event)
{
    // isAncestorOf is false for the widget itself, hence the equality test, and for children that
    // are separate windows.
    if (event->type() == QEvent::Paint && watched->isWidgetType() && watched_
        && (watched == watched_ || watched_->isAncestorOf(static_cast<QWidget*>(watched)))) {
        qCInfo(lcApp).noquote() << line_();
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }
    return false;
}

} // namespace velmora
