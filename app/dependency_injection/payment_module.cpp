/*
 * Declares the payment feature as placeholder routes and a personal box, with nothing registered
 * in the locator. The two payment routes read their arguments from the router's state and turn
 * them into short text lines for the placeholder to show.
 */
#include "core/data/box_names.h"
#include "core/route/placeholder_route.h"
#include "core/route/route_arguments.h"
#include "dependency_injection/feature_modules.h"

namespace velmora {

namespace {

// Formats the arguments one per line. The amount has two decimals and no padding, so 12.5 gives
// "amount: 12.50". The details are shown only as a count, and absent details count as 0.
QStringList describePayment(const PaymentArguments& payment)
{
    return {QStringLiteral("order_id: %1").arg(payment.orderId),
            QStringLiteral("invoice: %1").arg(payment.invoice.name),
            QStringLiteral("amount: %1").arg(payment.amount, 0, 'f', 2),
            QStringLiteral("payment_details: %1").arg(payment.paymentDetails ? payment.paymentDetails->size() : 0)};
}

// The transactions tab, a payment and its processing; none of their pages is built yet.
std::vector<RouteDefinition> paymentRoutes()
{
    // Only the transactions route belongs to a tab and names a navigator; the other two leave both
    // at their defaults.
    return {
        placeholderRoute({.path = QStringLiteral("/payment-transactions"),
                          .navigator = tabNavigatorKey,
                          .page = QStringLiteral("PaymentTransactionsPage"),
                          .transition = TransitionType::none,
                          .viewStateKey = QStringLiteral("payment-transactions"),
                          .tab = 7}),
        placeholderRoute({.path = QStringLiteral("/payment"),
                          .page = QStringLiteral("PaymentPage"),
                          .viewStateKey = QStringLiteral("payment"),
                          .describe = [](const RouterState& state) { return describePayment(PaymentArguments::read(state)); }}),
        placeholderRoute({.path = QStringLiteral("/process-payment"),
                          .page = QStringLiteral("PaymentProcessingPage"),
                          .transition = TransitionType::fade,
                          .viewStateKey = QStringLiteral("process-payment"),
                          .describe =
                              [](const RouterState& state) {
                                  // Processing has its own reader for the arguments, but both
                                  // routes share the same description.
                                  return describePayment(PaymentArguments::readForProcessing(state));
                              }}),
    };
}

} // namespace

// The person's payments and point packages.
FeatureEntry paymentFeature()
{
    // An empty registration is allowed: initDependencies tests it before the call. The box is
    // still opened, so a failure to open it stops start-up.
    return {.name = "initPayment",
            .box = BoxNames::payment,
            .personal = true,
            .registration = {},
            .routes = paymentRoutes()};
}

} // namespace velmora
