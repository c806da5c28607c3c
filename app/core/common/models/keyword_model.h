#pragma once

#include "core/common/entity/keyword.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Keyword`.
struct KeywordModel {
    static Keyword fromJson(const Json& json);
    static Json toJson(const Keyword& record);
};

} // namespace velmora
