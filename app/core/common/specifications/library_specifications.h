#pragma once

#include "core/utils/json.h"

namespace velmora {

// slide.channel: the courses, with their preview contents only.
Json courseSpecifications();
// research.template: the document templates.
Json templateSpecifications();
// research.template.category: the template categories.
Json templateCategorySpecifications();
// academic.institute: the institute guidelines.
Json guideLineSpecifications();

} // namespace velmora
