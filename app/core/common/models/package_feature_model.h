#pragma once

#include "core/common/entity/package_feature.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `PackageFeature`.
struct PackageFeatureModel {
    static PackageFeature fromJson(const Json& json);
    static Json toJson(const PackageFeature& record);
};

} // namespace velmora
