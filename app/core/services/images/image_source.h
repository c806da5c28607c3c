#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

namespace velmora {

// Where a picture comes from: a network address (the server's, or another host's), bytes held in
// memory, or a file on this computer.
struct ImageSource {
    enum class Kind { network, memory, file };

    Kind kind = Kind::network;
    // The network address or the file's path.
    QString location;
    // Network pictures: a text that changes when the picture behind the address does (a write date).
    // Memory pictures: a name for the bytes (a record and its version), so they are not read whole
    // to know them again; none, the bytes themselves are.
    QString cacheKey;
    QByteArray bytes;
    // Memory and file pictures: decoded straight to cover this many pixels (a photograph shown small);
    // empty, at their own size.
    QSize covering;

    static ImageSource network(QString address, QString cacheKey = {});
    static ImageSource memory(QByteArray bytes, QString cacheKey = {});
    static ImageSource file(QString path);
    // The same picture, decoded to cover `pixels`.
    ImageSource coveringSize(QSize pixels) const;

    // The picture's identity in the loader's caches.
    QString identity() const;

    friend bool operator==(const ImageSource&, const ImageSource&) = default;
};

} // namespace velmora
