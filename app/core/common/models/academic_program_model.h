#pragma once

#include "core/common/entity/academic_program.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `AcademicProgram`.
struct AcademicProgramModel {
    static AcademicProgram fromJson(const Json& json);
    static Json toJson(const AcademicProgram& record);
};

} // namespace velmora
