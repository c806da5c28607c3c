#pragma once

#include "core/common/entity/scholarship_study_field.h"
#include "core/utils/json.h"

namespace velmora {

// Reads a field of study of the scholarship alerts.
struct ScholarshipStudyFieldModel {
    static ScholarshipStudyField fromJson(const Json& json);
};

} // namespace velmora
