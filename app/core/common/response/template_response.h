#pragma once

#include "core/common/entity/template.h"
#include "core/common/models/template_model.h"
#include "core/common/response/response.h"

#include <vector>

namespace velmora {

// One page of document templates.
struct TemplateResponse : Response {
    std::vector<Template> templates;

    // From a record search answer {"length": total, "records": [...]}.
    static TemplateResponse fromJson(const Json& answer)
    {
        return readSearchPage<TemplateResponse>(answer, TemplateModel::fromJson);
    }
};

} // namespace velmora
