/*
 * Turns an uploaded picture into two PNG renditions by decoding it to pixels and encoding those
 * again, whatever image format came in. Input that cannot be decoded gives an empty result, not an
 * exception.
 */
#include "accounts/profile_pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace velmora::standin {
namespace {

constexpr qsizetype kMaxPictureBytes = 10 * 1024 * 1024;

std::string pngBase64(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64().toStdString();
}

// Only ever shrinks: at size 1920, 4000x2000 becomes 1920x960, while 100x50 stays as it is.
QImage fitted(const QImage& image, int size)
{
    return image.width() > size || image.height() > size
        ? image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : image;
}

} // namespace

std::optional<ProfilePicture> profilePictureFromBase64(const std::string& base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(base64),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // The limit applies to the decoded bytes and is checked before the image decoder runs.
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() > kMaxPictureBytes) {
        return std::nullopt;
    }
    const QImage image = QImage::fromData(decoded.decoded);
    if (image.isNull()) {
        return std::nullopt;
    }
    return ProfilePicture{pngBase64(fitted(image, 1920)), pngBase64(fitted(image, 128))};
}

} // namespace velmora::standin
