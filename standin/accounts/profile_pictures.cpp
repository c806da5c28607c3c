#include "accounts/profile_pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QPainter>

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
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() > kMaxPictureBytes) {
        return std::nullopt;
    }
    const QImage image = QImage::fromData(decoded.decoded);
    if (image.isNull()) {
        return std::nullopt;
    }
    return ProfilePicture{pngBase64(fitted(image, 1920)), pngBase64(fitted(image, 128))};
}

std::string placeholderAvatarBase64(const std::string& seed)
{
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(seed), QCryptographicHash::Md5);
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv(quint8(digest[0]) * 359 / 255, 140, 200));
    painter.drawEllipse(0, 0, 128, 128);
    painter.end();
    return pngBase64(image);
}

} // namespace velmora::standin
