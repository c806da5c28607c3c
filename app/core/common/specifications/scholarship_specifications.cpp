/*
 * Asks for just the name of a study field, as a plain value.
 */
#include "core/common/specifications/scholarship_specifications.h"

#include "core/common/specifications/specification_builder.h"

namespace velmora {

Json scholarshipStudyFieldSpecification()
{
    return specification::plainFields({"name"});
}

} // namespace velmora
