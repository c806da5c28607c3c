#pragma once

#include "core/common/entity/template.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Template`.
struct TemplateModel {
    static Template fromJson(const Json& json);
    static Json toJson(const Template& record);
};

} // namespace velmora
