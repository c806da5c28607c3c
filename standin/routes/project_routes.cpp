/*
 * Maps five signed calls onto the project write functions, with the handlers only picking
 * arguments out of the params. The two creates pass "data", the two updates pass "id" and "data",
 * and the milestone call passes "id" alone. The values go on as plain Json, so their checks belong
 * to the write functions.
 */
#include "http/route_table.h"
#include "records/project_writes.h"
#include "routes/routes.h"
#include "server_context.h"

namespace velmora::standin {

void registerProjectRoutes(RouteTable& routes, ServerContext& context)
{
    // The handlers keep a reference to this store, so the context must outlive the routes.
    RecordStore& records = context.records;
    routes.addSigned("project/project-create", [&records](const Json& params, const Caller& caller) {
        return createProject(records, caller, member(params, "data"));
    });
    routes.addSigned("project/project-update", [&records](const Json& params, const Caller& caller) {
        return updateProject(records, caller, member(params, "id"), member(params, "data"));
    });
    routes.addSigned("project/task-create", [&records](const Json& params, const Caller& caller) {
        return createTask(records, caller, member(params, "data"));
    });
    routes.addSigned("project/task-update", [&records](const Json& params, const Caller& caller) {
        return updateTask(records, caller, member(params, "id"), member(params, "data"));
    });
    routes.addSigned("project/mark-milestone-complete", [&records](const Json& params, const Caller& caller) {
        return markMilestoneComplete(records, caller, member(params, "id"));
    });
}

} // namespace velmora::standin
