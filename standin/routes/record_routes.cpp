/*
 * Registers three signed calls that need different things: the record call gets the whole params,
 * the configurations depend on the caller and ignore the params, and the completion uses no
 * records, just the required "instruction" text and the caller's language.
 */
#include "http/params.h"
#include "http/route_table.h"
#include "records/call_kw.h"
#include "records/chat_completion.h"
#include "records/configurations.h"
#include "routes/routes.h"
#include "server_context.h"

namespace velmora::standin {

void registerRecordRoutes(RouteTable& routes, ServerContext& context)
{
    RecordStore& records = context.records;
    routes.addSigned("dataset/call_kw", [&records](const Json& params, const Caller& caller) {
        return callKw(records, caller, params);
    });
    routes.addSigned("configurations", [&records](const Json&, const Caller& caller) {
        return configurationsFor(records, caller);
    });
    routes.addSigned("chat/completion", [](const Json& params, const Caller& caller) {
        return Json(completeInstruction(params::requireText(params, "instruction"), caller.lang));
    });
}

} // namespace velmora::standin
