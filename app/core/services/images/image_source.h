#pragma once

#include <QByteArray>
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
    QString cacheKey;
    QByteArray bytes;

    static ImageSource network(QString address, QString cacheKey = {});
    static ImageSource memory(QByteArray bytes);
    static ImageSource file(QString path);

    // The picture's identity in the loader's caches.
    QString identity() const;

    friend bool operator==(const ImageSource&, const ImageSource&) = default;
};

} // namespace velmora
