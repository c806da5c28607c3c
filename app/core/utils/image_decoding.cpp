#include "core/utils/image_decoding.h"

#include <QBuffer>
#include <QImageReader>

namespace velmora {

namespace {

// The format of the pictures the server and the web send, by the signature they start with; empty for
// any other. A reader told the format goes straight to its handler, where one left to guess loads
// every image plugin installed (TIFF, MNG, WebP, ...) with its libraries to ask each in turn.
QByteArray formatBySignature(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) {
        return "png";
    }
    if (bytes.startsWith("\xff\xd8\xff")) {
        return "jpeg";
    }
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) {
        return "gif";
    }
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") {
        return "webp";
    }
    return {};
}

} // namespace

std::optional<QImage> decodeImage(const QByteArray& bytes, int maxSide)
{
    return decodeImage(bytes, QSize(), maxSide);
}

std::optional<QImage> decodeImage(const QByteArray& bytes, QSize pixels, int maxSide)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = formatBySignature(bytes);
    QImageReader reader(&buffer, format);
    // Left on, guessing asks every plugin about even a named format that a plugin does not handle (PNG).
    reader.setAutoDetectImageFormat(format.isEmpty());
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
