/*
 * Lists an account's latest transactions and prints a short debug form.
 */
#include "core/common/entity/chat_usage.h"

#include <algorithm>

namespace velmora {

std::vector<ResearchPointsHistory> ChatUsage::recentTransactions(const QDateTime& now) const
{
    constexpr std::size_t kRecentCount = 10;
    std::vector<ResearchPointsHistory> recent = history;
    const auto timeOf = [&now](const ResearchPointsHistory& transaction) {
        return transaction.createDate.value_or(now);
    };
    // Being stable, the sort leaves transactions of equal time in their history order, and so also
    // the undated ones, which all take the same now.
    std::stable_sort(recent.begin(), recent.end(),
                     [&](const auto& a, const auto& b) { return timeOf(a) > timeOf(b); });
    // Without this check, resize would pad a history of 3 to 10 with default entries.
    if (recent.size() > kRecentCount) {
        recent.resize(kRecentCount);
    }
    return recent;
}

QDebug operator<<(QDebug debug, const ChatUsage& usage)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "ChatUsage(points: " << usage.points << ", historyCount: " << usage.history.size() << ")";
    return debug;
}

} // namespace velmora
