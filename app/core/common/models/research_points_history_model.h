#pragma once

#include "core/common/entity/research_points_history.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `ResearchPointsHistory`.
struct ResearchPointsHistoryModel {
    static ResearchPointsHistory fromJson(const Json& json);
    static Json toJson(const ResearchPointsHistory& record);
};

} // namespace velmora
