#pragma once

#include "core/common/entity/guideline.h"
#include "core/common/models/guideline_model.h"
#include "core/common/response/response.h"

#include <vector>

namespace velmora {

// One page of institute guidelines.
struct GuidelineResponse : Response {
    std::vector<Guideline> guidelines;

    // From a record search answer {"length": total, "records": [...]}.
    static GuidelineResponse fromJson(const Json& answer)
    {
        return readSearchPage<GuidelineResponse>(answer, GuidelineModel::fromJson);
    }
};

} // namespace velmora
