#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace velmora::helpers {

// Addresses of pictures the server serves under "/api/content/". `baseUrl` is the server's address
// (ResearchService::baseUrl). The cache key goes into "unique=" so a changed picture gets a new
// address; it is percent-encoded, as a key may hold spaces or "&".

// A user's 128-pixel avatar. Callers pass the user's last write time as the key; without one the
// current time is used, so every call gives a new address.
QString getFileUrl(QStringView baseUrl, qint64 userId, const std::optional<QString>& cacheKey = std::nullopt);

// An attachment's picture; callers pass its checksum as the key.
QString getAttachmentImageUrl(QStringView baseUrl, qint64 attachmentId, const QString& cacheKey);

} // namespace velmora::helpers
