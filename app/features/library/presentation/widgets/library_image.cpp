/*
 * Shows one record's picture in a box whose sides are fixed or left to the layout. Nothing is
 * decoded here: each paint looks the picture up in the shared LibraryImages, where a first look
 * starts the decoding, and the ready signal brings the repaint that draws the result.
 */
#include "features/library/presentation/widgets/library_image.h"

#include "features/library/presentation/widgets/library_images.h"

#include "core/theme/theme_controller.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora {

LibraryImage::LibraryImage(LibraryImages& images, QString record, std::optional<QByteArray> bytes, Options options,
                           QWidget* parent)
    : QWidget(parent), images_(&images), record_(std::move(record)), bytes_(std::move(bytes))
{
    setShape(options);
    connect(&images, &LibraryImages::ready, this, qOverload<>(&QWidget::update));
}

void LibraryImage::setPicture(QString record, std::optional<QByteArray> bytes)
{
    record_ = std::move(record);
    bytes_ = std::move(bytes);
    update();
}

void LibraryImage::setShape(Options options)
{
    options_ = options;
    setSizePolicy(options.width ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                  options.height ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    // A free side runs from 0 to QWIDGETSIZE_MAX, which also lifts the limits an earlier shape had
    // set.
    setMinimumSize(options.width.value_or(0), options.height.value_or(0));
    setMaximumSize(options.width.value_or(QWIDGETSIZE_MAX), options.height.value_or(QWIDGETSIZE_MAX));
    update();
}

void LibraryImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // Pictures come with their corners rounded, except one rounded on its left only: that one is
    // clipped here, rounded past the right edge so only the left corners show round.
    const qreal radius = options_.leftCornersOnly ? 0 : options_.radius;
    // Sizes are in device pixels: a 140 × 100 box at ratio 2 asks for 280 × 200. Once the store is
    // destroyed the QPointer is null and the placeholder is drawn.
    const LibraryImages::Lookup lookup =
        images_ ? images_->picture(record_, bytes_, (QSizeF(size()) * ratio).toSize(), radius * ratio) : LibraryImages::Lookup{};
    if (options_.leftCornersOnly) {
        QPainterPath shape;
        // With a box 100 wide and a radius of 12 the shape is 112 wide, so its right curves fall
        // outside the widget.
        shape.addRoundedRect(QRectF(rect()).adjusted(0, 0, options_.radius, 0), options_.radius, options_.radius);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(shape);
    }
    paintLibraryImage(painter, QRectF(rect()), radius, lookup, appTheme(this));
}

} // namespace velmora
