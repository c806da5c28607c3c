#pragma once

#include "core/common/entity/reference.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Reference`.
struct ReferenceModel {
    static Reference fromJson(const Json& json);
    // The same reader over a document read in place.
    static Reference fromElement(const json::Element& element);
    static Json toJson(const Reference& record);
};

} // namespace velmora
