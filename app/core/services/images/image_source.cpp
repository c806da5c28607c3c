/*
 * Describes where a picture comes from and reduces that description to one SHA-256 text for the
 * caches. Each factory fills only the fields its kind uses, and identity() picks what to hash by
 * that same kind.
 */
#include "core/services/images/image_source.h"

#include <QCryptographicHash>

namespace velmora {

ImageSource ImageSource::network(QString address, QString cacheKey)
{
    return {.kind = Kind::network, .location = std::move(address), .cacheKey = std::move(cacheKey), .bytes = {},
            .covering = {}};
}

ImageSource ImageSource::memory(QByteArray bytes, QString cacheKey)
{
    return {.kind = Kind::memory, .location = {}, .cacheKey = std::move(cacheKey), .bytes = std::move(bytes), .covering = {}};
}

ImageSource ImageSource::file(QString path)
{
    return {.kind = Kind::file, .location = std::move(path), .cacheKey = {}, .bytes = {}, .covering = {}};
}

ImageSource ImageSource::coveringSize(QSize pixels) const
{
    ImageSource sized = *this;
    sized.covering = pixels;
    return sized;
}

QString ImageSource::identity() const
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(kind == Kind::network ? "n" : kind == Kind::file ? "f" : "m"));
    if (kind == Kind::memory && cacheKey.isEmpty()) {
        hash.addData(bytes);
    } else if (kind == Kind::memory) {
        hash.addData(cacheKey.toUtf8());
    } else {
        // The line break marks where the location ends: without it, "ab" with key "c" and "a" with
        // key "bc" would hash alike.
        hash.addData(location.toUtf8());
        hash.addData(QByteArrayView("\n"));
        hash.addData(cacheKey.toUtf8());
    }
    // A default QSize is -1 by -1 and counts as empty, so nothing is added; 64 by 48 adds
    // "@64x48", which keeps each decoded size apart.
    if (!covering.isEmpty()) {
        hash.addData(QStringLiteral("@%1x%2").arg(covering.width()).arg(covering.height()).toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace velmora
