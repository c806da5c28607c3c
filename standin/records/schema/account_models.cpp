#include "records/schema/model_schema.h"

namespace velmora::standin {

// Reference lists of the profile and payment forms, and the people behind the accounts.
void addAccountModels(ModelSchema& schema)
{
    using namespace fields;
    schema.add({"res.country", "name", "name",
                {{"name", translated()}, {"code", text()}, {"phone_code", integer()}}});
    schema.add({"res.currency", "name", "name",
                {{"name", text()}, {"symbol", text()}, {"position", selection()}, {"decimal_places", integer()}}});
    schema.add({"academic.program", "name", "name", {{"name", translated()}, {"slug", text()}}});
    schema.add({"academic.study_field", "name", "name", {{"name", translated()}}});
    // Partners and users hold more business fields than these; the record call reads only these.
    schema.add({"res.partner", "name", "name", {{"name", text()}, {"email", text()}}});
}

} // namespace velmora::standin
