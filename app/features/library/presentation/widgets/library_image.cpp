#include "features/library/presentation/widgets/library_image.h"

#include "features/library/presentation/widgets/library_images.h"

#include "core/theme/theme_controller.h"

#include <QPainter>

namespace velmora {

LibraryImage::LibraryImage(LibraryImages& images, QString record, std::optional<QByteArray> bytes, Options options,
                           QWidget* parent)
    : QWidget(parent), images_(&images), record_(std::move(record)), bytes_(std::move(bytes)), radius_(options.radius)
{
    setSizePolicy(options.width ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                  options.height ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    if (options.width) {
        setFixedWidth(*options.width);
    }
    if (options.height) {
        setFixedHeight(*options.height);
    }
    connect(&images, &LibraryImages::ready, this, qOverload<>(&QWidget::update));
}

void LibraryImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const LibraryImages::Lookup lookup =
        images_ ? images_->picture(record_, bytes_, (QSizeF(size()) * ratio).toSize(), radius_ * ratio) : LibraryImages::Lookup{};
    paintLibraryImage(painter, QRectF(rect()), radius_, lookup, appTheme(this));
}

} // namespace velmora
