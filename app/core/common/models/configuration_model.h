#pragma once

#include "core/common/entity/configuration.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Configuration`.
struct ConfigurationModel {
    static Configuration fromJson(const Json& json);
    static Json toJson(const Configuration& record);
};

} // namespace velmora
