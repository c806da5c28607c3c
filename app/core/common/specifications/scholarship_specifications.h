#pragma once

#include "core/utils/json.h"

namespace velmora {

// academic.study_field: the study fields of the scholarship subscription.
Json scholarshipStudyFieldSpecification();

} // namespace velmora
