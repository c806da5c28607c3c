/*
 * Builds picture addresses from a model, a record id and a field, with a cache key in the query.
 */
#include "core/utils/server_addresses.h"

#include <QDateTime>
#include <QUrl>

namespace velmora::helpers {
namespace {

QString encoded(const QString& key)
{
    // The colon stays readable: "a b:c&d" becomes "a%20b:c%26d".
    return QString::fromLatin1(QUrl::toPercentEncoding(key, ":"));
}

QString contentUrl(QStringView baseUrl, QStringView model, qint64 id, QStringView field, const QString& cacheKey)
{
    // Field and key are filled in by one arg() call, so a "%20" in the encoded key is not taken
    // for a place marker.
    return baseUrl.toString()
        + QStringLiteral("/api/content/%1/%2/%3?unique=%4").arg(model).arg(id).arg(field, encoded(cacheKey));
}

} // namespace

QString getFileUrl(QStringView baseUrl, qint64 userId, const std::optional<QString>& cacheKey)
{
    const QString key = cacheKey ? *cacheKey : QString::number(QDateTime::currentMSecsSinceEpoch());
    return contentUrl(baseUrl, u"res.users", userId, u"avatar_128", key);
}

QString getAttachmentImageUrl(QStringView baseUrl, qint64 attachmentId, const QString& cacheKey)
{
    return contentUrl(baseUrl, u"ir.attachment", attachmentId, u"datas", cacheKey);
}

} // namespace velmora::helpers
