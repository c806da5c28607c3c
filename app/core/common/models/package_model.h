#pragma once

#include "core/common/entity/package.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Package`.
struct PackageModel {
    static Package fromJson(const Json& json);
    static Json toJson(const Package& record);
};

} // namespace velmora
