#pragma once

#include <QString>

namespace velmora {

// The keys a local data source keeps per cached list ("slug") beside the list's records.
struct BaseLocalDbKeys {
    // The query hash of the last server fetch of the slug.
    static QString lastDomain(const QString& slug) { return slug + QStringLiteral("_domain"); }
    // The "offset" of that query (0 when it had none).
    static QString lastOffset(const QString& slug) { return slug + QStringLiteral("_last_offset"); }
    // When that fetch happened, in milliseconds since 1970-01-01 UTC.
    static QString lastUpdate(const QString& slug) { return slug + QStringLiteral("_last_update"); }
};

} // namespace velmora
