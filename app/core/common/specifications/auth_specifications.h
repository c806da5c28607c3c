#pragma once

#include "core/utils/json.h"

namespace velmora {

// res.country: the countries of the profile form.
Json countrySpecification();
// academic.program: the academic programs of the profile form.
Json academicProgramSpecification();

} // namespace velmora
