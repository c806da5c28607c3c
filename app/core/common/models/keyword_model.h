#pragma once

#include "core/common/entity/keyword.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Keyword`.
struct KeywordModel {
    static Keyword fromJson(const Json& json);
    // The same reader over a document read in place.
    static Keyword fromElement(const json::Element& element);
    static Json toJson(const Keyword& record);
};

} // namespace velmora
