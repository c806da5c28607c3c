#include "core/common/models/partner_model.h"

#include "core/common/models/academic_program_model.h"
#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

namespace {

// The server sends the program as its id and name, [12, "Medicine"]; anything shorter means no program.
std::optional<AcademicProgram> readProgram(const Json& partner)
{
    const Json* program = find(partner, "program_id");
    if (!program || !program->is_array() || program->size() < 2) {
        return std::nullopt;
    }
    return AcademicProgramModel::fromJson(Json{{"id", (*program)[0]}, {"name", (*program)[1]}, {"slug", ""}});
}

} // namespace

Partner PartnerModel::fromJson(const Json& json)
{
    expectMap(json, "partner");
    return Partner{.id = typedOr<qint64>(json, "id", 0),
                   .email = typedOrNone<QString>(json, "email"),
                   .preferedName = typedOrNone<QString>(json, "prefered_name"),
                   // Unset until the profile is completed: it must not fail the sign-in.
                   .researcherType = typedOrNone<QString>(json, "researcher_type"),
                   .program = readProgram(json),
                   .academicLevel = typedOr<QString>(json, "academic_level", QString()),
                   .scholarshipSubscribed = typedOr<bool>(json, "scholarship_subscribed", false),
                   .countryCode = typedOrNone<QString>(json, "country_code")};
}

} // namespace velmora
