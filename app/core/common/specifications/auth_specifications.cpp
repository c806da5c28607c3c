/*
 * Builds two flat field lists, in which every field is asked for as a plain value.
 */
#include "core/common/specifications/auth_specifications.h"

#include "core/common/specifications/specification_builder.h"

namespace velmora {

using namespace specification;

Json countrySpecification()
{
    return plainFields({"name", "code", "phone_code"});
}

Json academicProgramSpecification()
{
    return plainFields({"name", "slug"});
}

} // namespace velmora
