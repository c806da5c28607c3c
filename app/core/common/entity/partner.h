#pragma once

#include "core/common/entity/academic_program.h"

#include <QString>

#include <optional>

namespace velmora {

// The person behind the signed-in account.
struct Partner {
    qint64 id = 0;
    std::optional<QString> email;
    std::optional<QString> preferedName;
    std::optional<QString> researcherType; // "student" or "academic_professional"; none until the profile is set
    std::optional<AcademicProgram> program;
    QString academicLevel;
    bool scholarshipSubscribed = false;
    std::optional<QString> countryCode;
};

} // namespace velmora
