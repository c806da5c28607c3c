/*
 * Covers a row with a sibling widget of the same geometry that fades and slides in a picture of
 * it, then deletes itself. The real row sits in its final place underneath, hidden by the filled
 * background. An event filter on the row keeps the cover in step or ends it early.
 */
#include "features/chat/presentation/widgets/logs_board/row_entrance.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>

namespace velmora {

namespace {

QPixmap pictureOf(QWidget* row)
{
    // Applies pending layout changes first, so the picture has the row's children in their places.
    if (row->layout()) {
        row->layout()->activate();
    }
    return row->grab();
}

} // namespace

RowEntrance::RowEntrance(QWidget* row, std::chrono::milliseconds duration)
    : QWidget(row->parentWidget()), row_(row), picture_(pictureOf(row))
{
    setAutoFillBackground(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(row->geometry());
    row->installEventFilter(this);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setDuration(int(duration.count()));
    animation_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&animation_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&animation_, &QVariantAnimation::finished, this, &QObject::deleteLater);
    raise();
    show();
    animation_.start();
}

qreal RowEntrance::progress() const
{
    return animation_.currentValue().toReal();
}

bool RowEntrance::eventFilter(QObject* watched, QEvent* event)
{
    // The row's picture no longer matches it: the row shows as it is.
    if (watched == row_ && (event->type() == QEvent::Resize || event->type() == QEvent::Hide)) {
        // stop() does not emit finished, so the deletion has to be asked for here.
        animation_.stop();
        deleteLater();
    } else if (watched == row_ && event->type() == QEvent::Move) {
        move(row_->pos());
    }
    return QWidget::eventFilter(watched, event);
}

void RowEntrance::paintEvent(QPaintEvent*)
{
    // Halfway through the duration the easing gives t = 0.875: the picture is drawn at that
    // opacity, with an eighth of its starting offset left.
    const qreal t = progress();
    QPainter painter(this);
    painter.setOpacity(t);
    painter.drawPixmap(QPointF(0, (1 - t) * kRise * height()), picture_);
}

} // namespace velmora
