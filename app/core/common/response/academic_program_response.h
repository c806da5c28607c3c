#pragma once

#include "core/common/entity/academic_program.h"
#include "core/common/models/academic_program_model.h"
#include "core/common/response/response.h"

#include <vector>

namespace velmora {

// One page of academic programs.
struct AcademicProgramResponse : Response {
    std::vector<AcademicProgram> programs;

    // From a record search answer {"length": total, "records": [...]}.
    static AcademicProgramResponse fromJson(const Json& answer)
    {
        return readSearchPage<AcademicProgramResponse>(answer, AcademicProgramModel::fromJson);
    }
};

} // namespace velmora
