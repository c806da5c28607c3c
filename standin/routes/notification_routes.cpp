/*
 * Answers one signed call with a page of the caller's notifications. The handler checks the kind
 * of the domain, gathers the paging values into a query, fetches the page and has it packed for
 * the caller's language and partner.
 */
#include "http/params.h"
#include "http/route_table.h"
#include "notifications/user_notifications.h"
#include "routes/routes.h"
#include "rpc_error.h"

namespace velmora::standin {

void registerNotificationRoutes(RouteTable& routes, UserNotifications& notifications)
{
    routes.addSigned("mail/notifications", [&notifications](const Json& params, const Caller& caller) {
        const Json& domain = member(params, "domain");
        // A domain left out reads as null and passes, as an explicit null does.
        if (!domain.is_null() && !domain.is_array()) {
            throw rpc_errors::invalidParams("The field \"domain\" must be a list of conditions.");
        }
        Discussions::PageQuery query;
        // Without a "limit" the page asks for 30.
        query.limit = int(params::optionalInteger(params, "limit").value_or(30));
        query.before = params::optionalInteger(params, "before");
        query.after = params::optionalInteger(params, "after");
        query.around = params::optionalInteger(params, "around");
        return notifications.store(caller.lang, caller.partnerId, notifications.page(caller, domain, query));
    });
}

} // namespace velmora::standin
