/*
 * Gives a connectivity status its text form for logs and a hash that agrees with its equality.
 */
#include "core/common/cubits/app_internet_connection_state.h"

#include <QHashFunctions>

namespace velmora {

QString AppInternetConnectionStatus::toString() const
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("AppInternetConnectionStatus(isConnected: %1, isValidating: %2, timestamp: %3)")
        .arg(flag(isConnected), flag(isValidating), timestamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
}

// The timestamp is left out because operator== ignores it, and equal statuses must have equal
// hashes.
size_t qHash(const AppInternetConnectionStatus& status, size_t seed)
{
    return qHashMulti(seed, status.isConnected, status.isValidating);
}

} // namespace velmora
