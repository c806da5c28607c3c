/*
 * Declares the feature for services and orders: one lazily made cubit, a personal box and five
 * placeholder routes. Three of the routes carry a describe function, which reads typed arguments
 * from the RouterState and turns them into lines of text; the two tab routes have none. The route
 * list is built anew for each FeatureEntry.
 */
#include "core/common/cubits/app_service_cubit.h"
#include "core/data/box_names.h"
#include "core/route/placeholder_route.h"
#include "core/route/route_arguments.h"
#include "dependency_injection/feature_modules.h"

namespace velmora {

namespace {

// The services and orders tabs and what they open; none of their pages is built yet.
std::vector<RouteDefinition> serviceRoutes()
{
    // Only the first two routes name a navigator and a tab; the other three leave both at the
    // defaults of the placeholder's options. The order details and the subscription leave the
    // transition at its default as well.
    return {
        placeholderRoute({.path = QStringLiteral("/services"),
                          .navigator = tabNavigatorKey,
                          .page = QStringLiteral("ServicesProductPage"),
                          .transition = TransitionType::none,
                          .viewStateKey = QStringLiteral("services"),
                          .tab = 2}),
        placeholderRoute({.path = QStringLiteral("/orders"),
                          .navigator = tabNavigatorKey,
                          .page = QStringLiteral("ServiceOrdersPage"),
                          .transition = TransitionType::none,
                          .viewStateKey = QStringLiteral("service-orders"),
                          .tab = 6}),
        placeholderRoute({.path = QStringLiteral("/service-checkout"),
                          .page = QStringLiteral("ServiceCheckoutPage"),
                          .transition = TransitionType::modal,
                          .viewStateKey = QStringLiteral("service-checkout"),
                          .describe =
                              [](const RouterState& state) {
                                  // Shows the count alone: three products give "products: 3", and
                                  // an empty list gives "products: 0".
                                  return QStringList{QStringLiteral("products: %1")
                                                         .arg(ServiceCheckoutArguments::read(state).products.size())};
                              }}),
        placeholderRoute({.path = QStringLiteral("/order-details"),
                          .page = QStringLiteral("ServiceOrderDetailPage"),
                          .viewStateKey = QStringLiteral("order-detail"),
                          .describe =
                              [](const RouterState& state) {
                                  // Kept in a local because both lines below are made from the
                                  // same arguments.
                                  const auto arguments = OrderDetailsArguments::read(state);
                                  // The id and the order are separate arguments, and the order may
                                  // be absent. It is tested before its name is read: without it
                                  // the second line becomes "order: —", while the first still
                                  // shows the text for the id.
                                  return QStringList{
                                      QStringLiteral("order_id: %1").arg(argumentText(arguments.orderId)),
                                      QStringLiteral("order: %1")
                                          .arg(arguments.order ? arguments.order->name : QStringLiteral("—"))};
                              }}),
        placeholderRoute({.path = QStringLiteral("/service-subscribe"),
                          .page = QStringLiteral("ServiceSubscribePage"),
                          .viewStateKey = QStringLiteral("service-subscribe"),
                          .describe =
                              [](const RouterState& state) {
                                  // The slug goes through argumentText, as the order id does
                                  // above, so both values are turned into text by the same rule.
                                  return QStringList{QStringLiteral("slug: %1")
                                                         .arg(argumentText(ServiceSubscribeArguments::read(state).slug))};
                              }}),
    };
}

} // namespace

// Services and the person's orders.
FeatureEntry serviceFeature()
{
    return {
        .name = "initService",
        .box = BoxNames::service,
        .personal = true,
        .registration =
            [](ServiceLocator& locator, const std::shared_ptr<Box>&) {
                // The cubit takes neither the box nor another service, so its creator captures
                // nothing and does not depend on what else is registered. The first get makes it,
                // and later ones return that instance until the locator is reset.
                locator.registerLazySingleton<AppServiceCubit>([] { return std::make_shared<AppServiceCubit>(); });
            },
        .routes = serviceRoutes(),
    };
}

} // namespace velmora
