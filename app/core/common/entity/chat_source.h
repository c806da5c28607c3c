#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

// A web source of an assistant answer.
struct ChatSource {
    qint64 id = 0;
    QString title;
    QString url;
    QStringList imageUrls;

    // The image addresses ending in ".jpg" or ".jpeg" (any case), in order.
    QStringList getValidImageUrls() const;

    friend bool operator==(const ChatSource&, const ChatSource&) = default;
};

} // namespace velmora
