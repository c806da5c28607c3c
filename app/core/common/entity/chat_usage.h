#pragma once

#include "core/common/entity/package.h"
#include "core/common/entity/research_points_history.h"

#include <QDateTime>
#include <QDebug>

#include <optional>
#include <vector>

namespace velmora {

// The user's research-points account.
struct ChatUsage {
    double points = 0.0;
    std::vector<ResearchPointsHistory> history;
    double researchPointsTotal = 0.0;
    std::optional<Package> package;

    // The ten newest transactions, newest first; one without a time counts as happening now.
    std::vector<ResearchPointsHistory> recentTransactions(const QDateTime& now = QDateTime::currentDateTime()) const;

    // Two accounts are the same while their balance is.
    friend bool operator==(const ChatUsage& a, const ChatUsage& b) { return a.points == b.points; }
};

QDebug operator<<(QDebug debug, const ChatUsage& usage);

} // namespace velmora
