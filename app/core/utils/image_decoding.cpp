#include "core/utils/image_decoding.h"

#include <QBuffer>
#include <QImageReader>

namespace velmora {

std::optional<QImage> decodeImage(const QByteArray& bytes, int maxSide)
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
    QImage image;
    if (!reader.read(&image) || image.isNull() || image.width() > maxSide || image.height() > maxSide) {
        return std::nullopt;
    }
    return image;
}

} // namespace velmora
