#pragma once

#include "core/route/route_definition.h"
#include "core/route/transition_type.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace velmora {

// A signed-in route whose page is not built yet, as its feature declares it until the page comes.
struct PlaceholderRoute {
    QString path;
    NavigatorKey navigator = shellNavigatorKey;
    // The name of the page it stands for ("PaymentPage"), for the tests; never shown.
    QString page;
    TransitionType transition = TransitionType::slide;
    QString viewStateKey;
    std::optional<int> tab;
    // The page stays alive across tab changes (RoutePage::keepAlive).
    bool keepAlive = false;
    // Reads the route's arguments as its page will and says what it was given: a caller's mistake
    // shows as one already.
    std::function<QStringList(const RouterState&)> describe;
};

// The route showing a PlaceholderPage (coming soon) in the route's manner.
RouteDefinition placeholderRoute(PlaceholderRoute route);

// How a placeholder names an argument it was given: "—" for none.
QString argumentText(const std::optional<QString>& value);
QString argumentText(const std::optional<qint64>& value);
QString argumentText(bool value);

} // namespace velmora
