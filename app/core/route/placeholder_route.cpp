/*
 * Turns a PlaceholderRoute into a route definition whose builder makes a new PlaceholderPage on
 * each call, with the route's arguments written out as text.
 */
#include "core/route/placeholder_route.h"

#include "core/route/page_services.h"
#include "core/route/placeholder_page.h"
#include "core/route/router_provider.h"

namespace velmora {

RouteDefinition placeholderRoute(PlaceholderRoute route)
{
    RouteDefinition definition{.path = route.path, .navigator = route.navigator, .build = {}, .tab = route.tab};
    // The fields above are copied first, because this capture moves route, path included, into the
    // builder.
    definition.build = [route = std::move(route)](const PageRequest& request) {
        // An error thrown by describe leaves the builder before the page is constructed.
        auto* content = new PlaceholderPage(route.path, route.page,
                                            route.describe ? route.describe(request.state) : QStringList(),
                                            connectivityOf(request));
        RoutePage page = RouterProvider::buildPage(content, route.transition, route.viewStateKey);
        page.keepAlive = route.keepAlive;
        return page;
    };
    return definition;
}

QString argumentText(const std::optional<QString>& value)
{
    return value.value_or(QStringLiteral("—"));
}

QString argumentText(const std::optional<qint64>& value)
{
    // Tests presence, not the number, so 0 is written as "0".
    return value ? QString::number(*value) : QStringLiteral("—");
}

QString argumentText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace velmora
