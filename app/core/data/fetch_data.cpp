/*
 * Writes the warning for both unreadable-cache cases in fetchData, a failed readSlug and a
 * throwing localRead, before the server is asked.
 */
#include "core/data/fetch_data.h"

#include <QLoggingCategory>

namespace velmora::fetch_data_detail {

Q_LOGGING_CATEGORY(lcFetchData, "velmora.fetchdata")

void logUnreadable(const QString& slug, const QString& why)
{
    qCWarning(lcFetchData).noquote() << "[fetchData] The cached" << slug << "cannot be read (" + why
                                            + "); it is fetched again";
}

} // namespace velmora::fetch_data_detail
