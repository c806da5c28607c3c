#include "core/services/images/image_source.h"

#include <QCryptographicHash>

namespace velmora {

ImageSource ImageSource::network(QString address, QString cacheKey)
{
    return {.kind = Kind::network, .location = std::move(address), .cacheKey = std::move(cacheKey), .bytes = {}};
}

ImageSource ImageSource::memory(QByteArray bytes)
{
    return {.kind = Kind::memory, .location = {}, .cacheKey = {}, .bytes = std::move(bytes)};
}

ImageSource ImageSource::file(QString path)
{
    return {.kind = Kind::file, .location = std::move(path), .cacheKey = {}, .bytes = {}};
}

QString ImageSource::identity() const
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(kind == Kind::network ? "n" : kind == Kind::file ? "f" : "m"));
    if (kind == Kind::memory) {
        hash.addData(bytes);
    } else {
        hash.addData(location.toUtf8());
        hash.addData(QByteArrayView("\n"));
        hash.addData(cacheKey.toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace velmora
