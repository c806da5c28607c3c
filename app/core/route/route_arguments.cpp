/*
 * Turns a navigation's query values or argument object into the typed values a page is made from.
 * Map arguments go through an ArgumentReader built by strict or tolerant, while two routes take
 * the object itself as a single value. An object argument that is required but missing, or of the
 * wrong kind, ends the read with a RouteArgumentError. The values are copied out, so a result
 * holds no reference to the RouterState.
 */
#include "core/route/route_arguments.h"

namespace velmora {

namespace {

using Manner = ArgumentReader::Manner;

ArgumentReader strict(const RouterState& state)
{
    return ArgumentReader(state.extra, Manner::strict, state.path);
}

ArgumentReader tolerant(const RouterState& state)
{
    return ArgumentReader(state.extra, Manner::tolerant, state.path);
}

} // namespace

VerifyEmailArguments VerifyEmailArguments::read(const RouterState& state)
{
    // A missing email reads as empty text, while a missing token stays none and can be told apart.
    return {state.queryValue(QStringLiteral("email")).value_or(QString()),
            state.queryValue(QStringLiteral("signup_token"))};
}

CompleteProfileArguments CompleteProfileArguments::read(const RouterState& state)
{
    if (state.extra.isAbsent()) {
        return {};
    }
    // Throws unless the object is a map, which makes the dereference of map() below valid.
    const ArgumentReader arguments = strict(state);
    // Update mode is on only for a true flag; anything else leaves it off.
    const ArgumentMap& map = *state.extra.map();
    const auto flag = map.find(QStringLiteral("isUpdateMode"));
    // Cast directly because the reader would throw on another kind: the integer 1 here just reads
    // as off.
    const bool* update = flag == map.end() ? nullptr : std::any_cast<bool>(&flag->second);
    return {arguments.valueOr<qint64>(QStringLiteral("initialStep"), 0), update && *update};
}

ResetPasswordArguments ResetPasswordArguments::read(const RouterState& state)
{
    return {state.queryValue(QStringLiteral("signup_token")).value_or(QString())};
}

TasksArguments TasksArguments::read(const RouterState& state)
{
    const ArgumentReader arguments = strict(state);
    // Braces evaluate left to right, so with both keys missing the error names current_index.
    return {arguments.required<qint64>(QStringLiteral("current_index")),
            arguments.required<ProjectMilestone>(QStringLiteral("milestone"))};
}

ArticleDetailArguments ArticleDetailArguments::read(const RouterState& state)
{
    return {strict(state).required<Article>(QStringLiteral("article"))};
}

EditProjectArguments EditProjectArguments::read(const RouterState& state)
{
    const ArgumentReader arguments = strict(state);
    // The kind must match exactly: a pointer stored as a QWidget subclass throws.
    QWidget* child = arguments.required<QWidget*>(QStringLiteral("child"));
    // A QWidget* that is null still counts as a value for required, so it is refused here.
    if (!child) {
        throw RouteArgumentError("/edit-project: the argument \"child\" is required");
    }
    // onSave comes back as an empty function when the key is absent, so test it before calling.
    return {arguments.required<QString>(QStringLiteral("title")), child,
            arguments.required<QString>(QStringLiteral("buttonText")),
            arguments.valueOr<std::function<void()>>(QStringLiteral("onSave"), {})};
}

CourseDetailsArguments CourseDetailsArguments::read(const RouterState& state)
{
    // Null both for an absent object and for a map, so a course wrapped under a key is refused
    // too.
    const Course* course = state.extra.as<Course>();
    if (!course) {
        throw RouteArgumentError("/course-details takes the course itself");
    }
    return {*course};
}

VideoPlayerArguments VideoPlayerArguments::read(const RouterState& state)
{
    const ArgumentReader arguments = strict(state);
    return {arguments.required<QString>(QStringLiteral("video_url")),
            arguments.required<std::vector<Video>>(QStringLiteral("videos")),
            arguments.required<QString>(QStringLiteral("title")),
            arguments.optional<QString>(QStringLiteral("description"))};
}

ServiceCheckoutArguments ServiceCheckoutArguments::read(const RouterState& state)
{
    if (state.extra.isAbsent()) {
        return {};
    }
    // An empty list passes and gives the same result as an absent object.
    const std::vector<Product>* products = state.extra.as<std::vector<Product>>();
    if (!products) {
        throw RouteArgumentError("/service-checkout takes the list of selected products");
    }
    return {*products};
}

OrderDetailsArguments OrderDetailsArguments::read(const RouterState& state)
{
    const ArgumentReader arguments = tolerant(state);
    // Both may be none at once; a key of the wrong kind, such as text under order_id, still
    // throws.
    return {arguments.optional<qint64>(QStringLiteral("order_id")), arguments.optional<Order>(QStringLiteral("order"))};
}

ServiceSubscribeArguments ServiceSubscribeArguments::read(const RouterState& state)
{
    return {tolerant(state).optional<QString>(QStringLiteral("slug"))};
}

PaymentArguments PaymentArguments::read(const RouterState& state)
{
    const ArgumentReader arguments = strict(state);
    return {arguments.required<qint64>(QStringLiteral("order_id")), arguments.required<Invoice>(QStringLiteral("invoice")),
            arguments.required<double>(QStringLiteral("amount")),
            arguments.optional<ArgumentMap>(QStringLiteral("payment_details"))};
}

PaymentArguments PaymentArguments::readForProcessing(const RouterState& state)
{
    // The common checks run first, so a missing order_id is reported before missing details.
    PaymentArguments arguments = read(state);
    // Only presence is tested: an empty map passes.
    if (!arguments.paymentDetails) {
        throw RouteArgumentError("/process-payment: the argument \"payment_details\" is required");
    }
    return arguments;
}

ChatRoomArguments ChatRoomArguments::read(const RouterState& state)
{
    const ArgumentReader arguments = tolerant(state);
    // valueOr takes its kind from the fallback, so is_bot must hold a bool; the integer 1 throws.
    return {arguments.optional<qint64>(QStringLiteral("partner_id")),
            arguments.optional<QString>(QStringLiteral("uuid")),
            arguments.valueOr(QStringLiteral("force_remote_fetch"), false),
            arguments.valueOr(QStringLiteral("is_bot"), false),
            arguments.valueOr(QStringLiteral("selected_agent_type"), AgentTypes::chat),
            arguments.optional<QString>(QStringLiteral("message"))};
}

} // namespace velmora
