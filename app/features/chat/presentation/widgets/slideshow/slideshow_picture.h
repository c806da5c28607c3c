#pragma once

#include "core/common/widgets/v_pressable.h"
#include "core/services/images/image_source.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <memory>
#include <optional>

class QVariantAnimation;

namespace velmora {

class ImageLoader;

// The failure view of a picture: a press loads it again.
class SlideshowRetry : public VPressable {
    Q_OBJECT
public:
    explicit SlideshowRetry(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One picture of the slideshow on black: while it loads a ring (with the share received once the size
// is known) and "Loading image…"; when it fails, the retry view; once here, the picture fitted inside
// the page, zoomable from 0.8 times that size to 4 times the size that covers the page.
class SlideshowPicture : public QWidget {
    Q_OBJECT
public:
    enum class Status { idle, loading, loaded, failed };

    static constexpr qreal kMinZoom = 0.8;
    static constexpr qreal kMaxCoverZoom = 4;

    SlideshowPicture(std::shared_ptr<ImageLoader> loader, ImageSource source, QWidget* parent = nullptr);

    // Asks for the picture when it is not here and not on its way.
    void load();
    Status status() const { return status_; }
    // The whole-number share received, once the size is known.
    std::optional<int> percent() const;

    // The zoom relative to the fitted size (1 fits).
    qreal zoom() const { return zoom_; }
    qreal maxZoom() const;
    bool isZoomed() const;
    // Zooms by `factor` keeping the point `at` (in the page) in place, within the limits.
    void zoomBy(qreal factor, QPointF at);
    void restoreFit();
    // Moves a zoomed picture; what it cannot move (an edge reached) is returned.
    QPointF panBy(QPointF delta);
    // Where the picture is drawn.
    QRectF pictureRect() const;

    SlideshowRetry* retryView() const { return retry_; }

signals:
    void statusChanged(SlideshowPicture::Status status);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setStatus(Status status);
    qreal fittedScale() const;
    void clampPan();
    void paintLoading(QPainter& painter);

    std::shared_ptr<ImageLoader> loader_;
    ImageSource source_;
    Status status_ = Status::idle;
    qint64 received_ = 0;
    qint64 total_ = -1;
    QImage image_;
    qreal zoom_ = 1;
    QPointF pan_;
    SlideshowRetry* retry_;
    // Turns the ring while the size is unknown.
    QVariantAnimation* spin_;
    quint64 generation_ = 0;
};

} // namespace velmora
