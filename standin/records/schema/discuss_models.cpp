#include "records/schema/model_schema.h"

namespace velmora::standin {

// The discussion channels and their memberships. Messages live in their own table (discuss/), since
// one channel may hold thousands of them; channels, members and attachments stay records so the
// content route and the bus's channel rules read them like any other.
void addDiscussModels(ModelSchema& schema)
{
    using namespace fields;
    schema.add({"discuss.channel", "id", "name",
                {{"name", text()},
                 {"uuid", text()},
                 {"channel_type", selection()},
                 {"description", text()},
                 {"is_bot", boolean()},
                 {"is_support", boolean()},
                 {"support_type", selection()},
                 {"is_locked", boolean()},
                 {"parent_channel_id", many2one("discuss.channel")},
                 {"channel_partner_ids", many2many("res.partner")},
                 {"last_interest_dt", datetime()},
                 {"avatar_128", binary()}}});
    schema.add({"discuss.channel.member", "id", "id",
                {{"channel_id", many2one("discuss.channel")}, {"partner_id", many2one("res.partner")}}});
}

} // namespace velmora::standin
