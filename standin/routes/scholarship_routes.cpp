/*
 * Connects two signed calls to one Scholarships object, which must outlive the routes. Listing
 * needs just the caller's language; subscribing takes the whole params as the form.
 */
#include "http/route_table.h"
#include "routes/routes.h"
#include "scholarships/scholarships.h"

namespace velmora::standin {

void registerScholarshipRoutes(RouteTable& routes, Scholarships& scholarships)
{
    routes.addSigned("website-slides/scholarship-countries", [&scholarships](const Json&, const Caller& caller) {
        return scholarships.countries(caller.lang);
    });
    routes.addSigned("website-slides/scholarship-subscribe", [&scholarships](const Json& params, const Caller& caller) {
        return Json(scholarships.subscribe(params, caller));
    });
}

} // namespace velmora::standin
