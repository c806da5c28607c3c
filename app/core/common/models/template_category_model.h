#pragma once

#include "core/common/entity/template_category.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `TemplateCategory`.
struct TemplateCategoryModel {
    static TemplateCategory fromJson(const Json& json);
    static Json toJson(const TemplateCategory& record);
};

} // namespace velmora
