#pragma once

#include "core/common/entity/package.h"
#include "core/common/models/package_model.h"
#include "core/common/response/response.h"

#include <vector>

namespace velmora {

// One page of research-point packages.
struct PackagesResponse : Response {
    std::vector<Package> packages;

    // From a record search answer {"length": total, "records": [...]}.
    static PackagesResponse fromJson(const Json& answer)
    {
        return readSearchPage<PackagesResponse>(answer, PackageModel::fromJson);
    }
};

} // namespace velmora
