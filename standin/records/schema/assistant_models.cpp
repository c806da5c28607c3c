/*
 * Adds the assistant's models to the schema as plain data: a model name, a default order, one of
 * the model's fields, and the typed field list. Relations name their target model by text, so
 * every such name, and every field named in an order, must match its definition exactly.
 */
#include "records/schema/model_schema.h"

namespace velmora::standin {

// The assistant's agents and models, the user's report configuration, plans and points.
void addAssistantModels(ModelSchema& schema)
{
    using namespace fields;
    // The id settles equal sequences, so two agents with sequence 10 keep the same order on each
    // read.
    schema.add({"research.agent_type", "sequence, id", "name",
                {{"name", translated()},
                 {"slug", text()},
                 {"sequence", integer()},
                 {"description", translated()}}});
    schema.add({"research.llm", "sequence, id", "name",
                {{"name", text()},
                 {"technical_name", text()},
                 {"description", translated()},
                 {"active", boolean()},
                 {"avatar", binary()},
                 {"sequence", integer()},
                 {"provider", text()},
                 {"model_type", selection()},
                 {"token_to_point_rate", real()}}});
    // This model has no "name" field, so its partner link is given in that place. Newest comes
    // first; as the store stamps whole seconds, "id desc" decides between rows of the same second,
    // putting 8 before 7.
    schema.add({"research.copilot.config", "create_date desc, id desc", "partner_id",
                {{"partner_id", many2one("res.partner")},
                 {"llm_id", many2one("research.llm")},
                 {"web_search_enabled", boolean()},
                 {"report_type", selection()},
                 {"report_source", selection()},
                 {"report_tone", selection()},
                 {"report_citation_style", selection()},
                 {"language", selection()}}});
    schema.add({"research.package.feature", "id", "name", {{"name", translated()}}});
    schema.add({"research.package", "rank, id", "name",
                {{"name", translated()},
                 {"slug", text()},
                 {"rank", integer()},
                 {"description", translated()},
                 {"feature_ids", many2many("research.package.feature")},
                 {"research_points", real()},
                 {"actual_price", real()},
                 {"offered_price", real()},
                 {"discount_percent", real()}}});
    // "transaction_ids" names "subscription_id", the field on the transaction that points back
    // here. Renaming that field means changing both definitions. The transaction model is added
    // only afterwards, so the link is by name and not by an existing definition.
    schema.add({"research.subscription", "create_date desc, id desc", "name",
                {{"name", text()},
                 {"partner_id", many2one("res.partner")},
                 {"package_id", many2one("research.package")},
                 {"purchased_points", real()},
                 {"remaining_points", real()},
                 {"state", selection()},
                 {"transaction_ids", one2many("research.points.transaction", "subscription_id")}}});
    // Each row belongs to a subscription and reaches its partner only through it, as it has no
    // partner field of its own.
    schema.add({"research.points.transaction", "create_date desc, id desc", "reason",
                {{"subscription_id", many2one("research.subscription")},
                 {"points", real()},
                 {"reason", text()},
                 {"transaction_type", selection()}}});
}

} // namespace velmora::standin
