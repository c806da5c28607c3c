/*
 * Builds the field lists for the chat's records, flat for agents and models, nested for
 * configuration and usage. The configuration embeds the model list and the usage embeds the
 * package list, so a field added to either of those is requested here too.
 */
#include "core/common/specifications/chat_specifications.h"

#include "core/common/specifications/service_specifications.h"
#include "core/common/specifications/specification_builder.h"

namespace velmora {

using namespace specification;

Json chatAgentSpecification()
{
    return plainFields({"name", "slug", "sequence", "description"});
}

Json chatLLMSpecification()
{
    return plainFields({"name", "technical_name", "active", "avatar", "sequence", "provider", "model_type"});
}

Json chatConfigSpecification()
{
    Json fields = plainFields({"partner_id"});
    fields["llm_id"] = nested(chatLLMSpecification());
    return append(fields, plainFields({"web_search_enabled", "report_type", "report_source", "report_tone",
                                       "report_citation_style", "language"}));
}

Json chatUsageSpecification()
{
    Json fields = plainFields({"id"});
    fields["package_id"] = nested(packageSpecifications());
    // The returned reference can be ignored, since append changes fields in place.
    append(fields, plainFields({"purchased_points", "remaining_points"}));
    fields["transaction_ids"] =
        nested(plainFields({"id", "subscription_id", "points", "reason", "transaction_type", "create_date"}));
    return fields;
}

} // namespace velmora
