#pragma once

#include "core/common/widgets/view_image.h"

#include <QWidget>

#include <memory>

namespace velmora {

class ImageLoader;

// One picture of a web source, filling its box with rounded corners: covering it in the carousel,
// contained whole in the viewer. While it loads a ring turns in the primary colour; a picture that
// cannot be had shows a broken-picture icon over "Image unavailable".
class SourcePicture final : public QWidget {
    Q_OBJECT
public:
    enum class Look { carousel, viewer };

    SourcePicture(const QString& address, std::shared_ptr<ImageLoader> images, Look look, qreal radius,
                  QWidget* parent = nullptr);

    ViewImage::Status status() const { return picture_.status(); }
    const QString& address() const { return address_; }
    // The unavailable text, in the window's language; empty unless the picture failed.
    QString shownText() const;
    // The viewer's zoom (1 fits the picture) and its offset from the centre.
    void setZoom(qreal scale, QPointF pan);
    qreal zoom() const { return scale_; }
    QPointF pan() const { return pan_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString address_;
    Look look_;
    qreal radius_;
    ViewImage picture_;
    qreal scale_ = 1;
    QPointF pan_;
};

} // namespace velmora
