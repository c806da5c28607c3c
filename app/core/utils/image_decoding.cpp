#include "core/utils/image_decoding.h"

#include <QBuffer>
#include <QImageReader>

namespace velmora {

std::optional<QImage> decodeImage(const QByteArray& bytes, int maxSide)
{
    return decodeImage(bytes, QSize(), maxSide);
}

std::optional<QImage> decodeImage(const QByteArray& bytes, QSize pixels, int maxSide)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maxSide || size.height() > maxSide)) {
        return std::nullopt;
    }
    // A picture turned by its metadata is scaled after reading, since the scaled size applies before the turn.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    if (!pixels.isEmpty() && size.isValid() && !turned) {
        reader.setScaledSize(size.scaled(pixels, Qt::KeepAspectRatioByExpanding));
    }
    QImage image;
    if (!reader.read(&image) || image.isNull() || image.width() > maxSide || image.height() > maxSide) {
        return std::nullopt;
    }
    if (pixels.isEmpty()) {
        return image;
    }
    if (image.size() != image.size().scaled(pixels, Qt::KeepAspectRatioByExpanding)) {
        image = image.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    }
    const QPoint corner((image.width() - pixels.width()) / 2, (image.height() - pixels.height()) / 2);
    return image.copy(QRect(corner, pixels));
}

} // namespace velmora
