/*
 * Plain values of one points transaction, compared member by member; its id and date may be
 * absent.
 */
#pragma once

#include "core/common/enums/point_type.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace velmora {

// One research-points transaction.
struct ResearchPointsHistory {
    std::optional<QString> id;
    QString subscriptionId;
    double points = 0.0;
    QString reason;
    // Counts as a decrease until set otherwise.
    PointType transactionType = PointType::decrease;
    std::optional<QDateTime> createDate;

    friend bool operator==(const ResearchPointsHistory&, const ResearchPointsHistory&) = default;
};

} // namespace velmora
