// The route table. Every route builds a placeholder page (coming soon) until its feature builds the
// real page: the feature then makes its page from the route's arguments in the route's builder. The
// placeholder reads the arguments all the same, so a caller's mistake shows as one already.

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/config/app_config.h"
#include "core/platform/file_picker.h"
#include "core/route/placeholder_page.h"
#include "core/route/route_arguments.h"
#include "core/route/router_provider.h"
#include "core/services/images/image_loader.h"
#include "core/services/push_notification/push_notification_service.h"
#include "dependency_injection/service_locator.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/pages/complete_profile_page.h"
#include "features/auth/presentation/pages/forgot_password_page.h"
#include "features/auth/presentation/pages/get_started_page.h"
#include "features/auth/presentation/pages/reset_password_page.h"
#include "features/auth/presentation/pages/sign_in_page.h"
#include "features/auth/presentation/pages/signout_page.h"
#include "features/auth/presentation/pages/signup_page.h"
#include "features/auth/presentation/pages/verify_account_page.h"
#include "features/home/presentation/pages/home_content.h"
#include "features/settings/presentation/bloc/settings_bloc.h"
#include "features/settings/presentation/pages/change_password_page.h"
#include "features/settings/presentation/pages/download_page.h"
#include "features/settings/presentation/pages/edit_profile_page.h"
#include "features/settings/presentation/pages/settings_page.h"

#include <atomic>

namespace velmora {

namespace {

using Describe = std::function<QStringList(const RouterState&)>;

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// An absent value becomes a dash while a present but empty string stays empty, so the placeholder
// shows the two cases apart.
QString orNone(const std::optional<QString>& value)
{
    return value.value_or(QStringLiteral("—"));
}

// The fallback of value_or would have to be another qint64, so the test is written out to reach
// the dash. It asks whether a number is present and not whether it is nonzero: an id of 0 prints
// as "0".
QString orNone(const std::optional<qint64>& value)
{
    return value ? QString::number(*value) : QStringLiteral("—");
}

// The scaffold's connectivity notices; none while no connectivity is wired (a router of its own in a
// test).
std::shared_ptr<AppInternetConnectionCubit> connectivityOf(const PageRequest& request)
{
    // Asking isRegistered first turns a missing registration into a null pointer, so whatever is
    // built from this result has to accept a null cubit. The lookup runs on each page build, not
    // once for the table.
    return request.locator.isRegistered<AppInternetConnectionCubit>() ? request.locator.get<AppInternetConnectionCubit>()
                                                                     : nullptr;
}

// A signed-in route shown with its transition kind and its view-state key.
RouteDefinition signedInRoute(const QString& path, NavigatorKey navigator, const QString& page, TransitionType kind,
                              const QString& viewStateKey, Describe describe = {})
{
    // The lambda outlives this call and runs once per page built, so it captures copies; holding
    // the reference parameters by reference would leave it reading strings that may be gone.
    return {path, navigator, [path, page, kind, viewStateKey, describe](const PageRequest& request) {
                // Calling an empty std::function throws std::bad_function_call, so a route without
                // a describer gets an empty list instead. A describer runs here, against the state
                // of this request, and that is the moment the route's arguments are read.
                auto* content = new PlaceholderPage(path, page, describe ? describe(request.state) : QStringList(),
                                                    connectivityOf(request));
                return RouterProvider::buildPage(content, kind, viewStateKey);
            }};
}

// A public account page made with the account's state holder and its services; while no account
// feature is wired (a router of its own in a test), the placeholder stands in.
RouteDefinition accountRoute(
    const QString& path, const QString& page,
    std::function<QWidget*(const PageRequest&, std::shared_ptr<AuthBloc>, AccountPageServices)> make)
{
    // make is moved into the closure and stays there for the life of the route, because it can be
    // called many times: every build makes a fresh page.
    return {path, rootNavigatorKey, [path, page, make = std::move(make)](const PageRequest& request) {
                // AuthBloc alone decides between the real page and the placeholder. The question
                // is put at build time, so a bloc registered after the table was made still
                // counts.
                if (!request.locator.isRegistered<AuthBloc>()) {
                    return RoutePage{new PlaceholderPage(path, page, {}, connectivityOf(request))};
                }
                // Only AuthBloc is known to be present here, so both services are looked up on
                // their own and either may reach the page as null.
                AccountPageServices services{
                    .connectivity = connectivityOf(request),
                    .config = request.locator.isRegistered<AppConfig>() ? request.locator.get<AppConfig>() : nullptr};
                return RoutePage{make(request, request.locator.get<AuthBloc>(), std::move(services))};
            }};
}

// For pages that need nothing from the location: the request is dropped and Page, which must
// derive from QWidget, is built from the bloc and the services. The type has to be named at the
// call, as in accountRoute<SignInPage>, since it cannot be deduced from two strings. A page that
// needs route arguments uses the overload above with a make of its own.
template <class Page>
RouteDefinition accountRoute(const QString& path, const QString& page)
{
    return accountRoute(path, page, [](const PageRequest&, std::shared_ptr<AuthBloc> bloc, AccountPageServices services) {
        return new Page(std::move(bloc), std::move(services));
    });
}

// A tab placeholder is a signed-in route on the tab navigator with no transition. signedInRoute
// has no keep-alive option, so the flag is added afterwards by wrapping the builder; without it
// the page keeps RoutePage's own default.
RouteDefinition tabRoute(const QString& path, const QString& page, const QString& viewStateKey, bool keepAlive = false)
{
    RouteDefinition route = signedInRoute(path, tabNavigatorKey, page, TransitionType::none, viewStateKey);
    if (keepAlive) {
        // The right side is evaluated first: the old builder moves into the closure, and only then
        // is route.build overwritten with the wrapper. The wrapper has to own the old builder,
        // since route itself is a local of this function.
        route.build = [build = std::move(route.build)](const PageRequest& request) {
            RoutePage built = build(request);
            built.keepAlive = true;
            return built;
        };
    }
    return route;
}

// The home tab: the greeting and the assistant's cards, kept alive across tab changes.
RouteDefinition homeRoute()
{
    // Written out because tabRoute can only make a PlaceholderPage. The tab navigator, the missing
    // transition and the keep-alive flag are therefore repeated here, and a change to how tabRoute
    // sets them does not reach this route.
    return {QStringLiteral("/home"), tabNavigatorKey, [](const PageRequest& request) {
                auto* content = new HomeContent(request.locator.isRegistered<AppUserCubit>()
                                                    ? request.locator.get<AppUserCubit>()
                                                    : nullptr);
                RoutePage page = RouterProvider::buildPage(content, TransitionType::none, QStringLiteral("home"));
                page.keepAlive = true;
                return page;
            }};
}

// Fixes the navigator to the shell's and leaves all else to signedInRoute, so these routes show a
// PlaceholderPage. A route that needs a real page, a computed key or a transition chosen from its
// arguments writes its own builder, as /tasks and /chat-room do.
RouteDefinition shellRoute(const QString& path, const QString& page, TransitionType kind, const QString& viewStateKey,
                           Describe describe = {})
{
    return signedInRoute(path, shellNavigatorKey, page, kind, viewStateKey, std::move(describe));
}

QStringList describePayment(const PaymentArguments& payment)
{
    return {QStringLiteral("order_id: %1").arg(payment.orderId),
            QStringLiteral("invoice: %1").arg(payment.invoice.name),
            QStringLiteral("amount: %1").arg(payment.amount, 0, 'f', 2),
            QStringLiteral("payment_details: %1").arg(payment.paymentDetails ? payment.paymentDetails->size() : 0)};
}

QString agentName(AgentTypes agent)
{
    return agentSlug(agent);
}

} // namespace

// Pages without arguments use the accountRoute template, those with arguments pass their own make
// function, and /complete-profile has a full builder because it needs more services than
// accountRoute hands over. Nothing is fetched from the locator while this list is made, so
// features can register later.
std::vector<RouteDefinition> RouterProvider::publicRoutes()
{
    return {
        accountRoute<GetStartedPage>(QStringLiteral("/"), QStringLiteral("GetStartedPage")),
        accountRoute<SignInPage>(QStringLiteral("/signin"), QStringLiteral("SignInPage")),
        accountRoute<SignoutPage>(QStringLiteral("/signout"), QStringLiteral("SignoutPage")),
        accountRoute<SignupPage>(QStringLiteral("/signup"), QStringLiteral("SignupPage")),
        accountRoute(QStringLiteral("/verify-email"), QStringLiteral("VerifyAccountPage"),
                     [](const PageRequest& request, std::shared_ptr<AuthBloc> bloc, AccountPageServices services) {
                         return new VerifyAccountPage(VerifyEmailArguments::read(request.state), std::move(bloc),
                                                      std::move(services));
                     }),
        RouteDefinition{QStringLiteral("/complete-profile"), rootNavigatorKey,
                        [](const PageRequest& request) {
                            ServiceLocator& locator = request.locator;
                            // While the account and settings features are not wired (a router of its
                            // own in a test), the placeholder stands in.
                            if (!locator.isRegistered<AuthBloc>() || !locator.isRegistered<SettingsBloc>()) {
                                return RoutePage{new PlaceholderPage(QStringLiteral("/complete-profile"),
                                                                     QStringLiteral("CompleteProfilePage"), {},
                                                                     connectivityOf(request))};
                            }
                            // The two blocs were checked above, but the user holder, the push
                            // service and the connectivity cubit are fetched without a check.
                            // Wiring that registers both blocs must register these three as well,
                            // since connectivityOf and its null fallback are not used here.
                            return RoutePage{new CompleteProfilePage(
                                CompleteProfileArguments::read(request.state),
                                {.auth = locator.get<AuthBloc>(),
                                 .users = locator.get<AppUserCubit>(),
                                 .push = locator.get<PushNotificationService>(),
                                 .connectivity = locator.get<AppInternetConnectionCubit>(),
                                 .settings = locator.get<SettingsBloc>()})};
                        }},
        accountRoute<ForgotPasswordPage>(QStringLiteral("/forgot-password"), QStringLiteral("ForgotPasswordPage")),
        accountRoute(QStringLiteral("/reset-password"), QStringLiteral("ResetPasswordPage"),
                     [](const PageRequest& request, std::shared_ptr<AuthBloc> bloc, AccountPageServices services) {
                         // The token is wrapped in a Secret as soon as it is read, so the page is
                         // not handed a plain string. It is the value that loggableLocation masks
                         // when a location is written to a log.
                         return new ResetPasswordPage(Secret(ResetPasswordArguments::read(request.state).signupToken),
                                                      std::move(bloc), std::move(services));
                     }),
    };
}

// Both builders fetch SettingsBloc without asking whether it is registered and have no placeholder
// branch, so the settings feature must be wired before either page is opened. Making the list
// itself needs nothing, as the lookups wait inside the lambdas.
std::vector<RouteDefinition> RouterProvider::generalRoutes()
{
    return {
        RouteDefinition{QStringLiteral("/edit-profile"), shellNavigatorKey,
                        [](const PageRequest& request) {
                            // Images are the only optional entry: the other four are fetched
                            // unchecked. Designated initializers have to follow the order in which
                            // the struct declares its fields, so a new entry goes where its field
                            // stands and not simply at the end.
                            auto* page = new EditProfilePage({
                                .settings = request.locator.get<SettingsBloc>(),
                                .users = request.locator.get<AppUserCubit>(),
                                .filePicker = request.locator.get<FilePicker>(),
                                .connectivity = request.locator.get<AppInternetConnectionCubit>(),
                                // None in a router of its own in a test: the letter shows.
                                .images = request.locator.isRegistered<ImageLoader>()
                                              ? request.locator.get<ImageLoader>()
                                              : nullptr,
                            });
                            return buildPage(page, TransitionType::slide, QStringLiteral("edit-profile"));
                        }},
        RouteDefinition{QStringLiteral("/change-password"), shellNavigatorKey,
                        [](const PageRequest& request) {
                            auto* page = new ChangePasswordPage(request.locator.get<SettingsBloc>(), connectivityOf(request));
                            return buildPage(page, TransitionType::slide, QStringLiteral("change-password"));
                        }},
    };
}

// Keep-alive is set by the two calls that pass true and by homeRoute itself. The path and the
// view-state key are separate values, as /orders with "service-orders" shows, so renaming one
// leaves the other as it was.
std::vector<RouteDefinition> RouterProvider::tabRoutes()
{
    return {
        // The home tab, the library and the scholarships keep their state across tab changes.
        homeRoute(),
        tabRoute(QStringLiteral("/projects"), QStringLiteral("ProjectPage"), QStringLiteral("projects")),
        tabRoute(QStringLiteral("/services"), QStringLiteral("ServicesProductPage"), QStringLiteral("services")),
        tabRoute(QStringLiteral("/library"), QStringLiteral("LibraryPage"), QStringLiteral("library"), true),
        tabRoute(QStringLiteral("/scholarships"), QStringLiteral("ScholarshipsPage"), QStringLiteral("scholarships"), true),
        tabRoute(QStringLiteral("/orders"), QStringLiteral("ServiceOrdersPage"), QStringLiteral("service-orders")),
        tabRoute(QStringLiteral("/payment-transactions"), QStringLiteral("PaymentTransactionsPage"),
                 QStringLiteral("payment-transactions")),
        RouteDefinition{QStringLiteral("/settings"), tabNavigatorKey,
                        [](const PageRequest& request) {
                            auto* page = new SettingsPage({.settings = request.locator.get<SettingsBloc>(),
                                                           .users = request.locator.get<AppUserCubit>(),
                                                           .config = request.locator.get<AppConfig>(),
                                                           .connectivity = connectivityOf(request)});
                            return buildPage(page, TransitionType::none, QStringLiteral("settings"));
                        }},
        tabRoute(QStringLiteral("/chat"), QStringLiteral("ChatPage"), QStringLiteral("chat")),
    };
}

std::vector<RouteDefinition> RouterProvider::scholarshipRoutes()
{
    return {shellRoute(QStringLiteral("/scholarship-subscribe"), QStringLiteral("ScholarshipSubscribePage"),
                       TransitionType::modal, QStringLiteral("scholarship-subscribe"))};
}

// Two of these routes need their own builder: /tasks computes its view-state key and /edit-project
// hosts a widget, and shellRoute can do neither.
std::vector<RouteDefinition> RouterProvider::projectRoutes()
{
    // The task board keeps its view state under a key of its own each time it is opened.
    static std::atomic<quint64> taskBoards{0};
    // The lambda uses taskBoards without capturing it because the counter has static storage. It
    // is shared by every table made in the process, so numbering continues if this method runs
    // again.
    RouteDefinition tasks{QStringLiteral("/tasks"), shellNavigatorKey, [](const PageRequest& request) {
                              const auto arguments = TasksArguments::read(request.state);
                              auto* content = new PlaceholderPage(
                                  QStringLiteral("/tasks"), QStringLiteral("ProjectTaskPage"),
                                  {QStringLiteral("current_index: %1").arg(arguments.currentIndex),
                                   QStringLiteral("milestone: %1").arg(arguments.milestone.name)},
                                  connectivityOf(request));
                              // The increment is atomic and yields the new value, so the first
                              // board built gets "tasks-1" and the next "tasks-2". With a fixed
                              // key, each newly opened board would use the key of the one before.
                              return buildPage(content, TransitionType::slide,
                                               QStringLiteral("tasks-%1").arg(++taskBoards));
                          }};
    // The editor comes with the navigation: the page hosts it.
    RouteDefinition editProject{QStringLiteral("/edit-project"), shellNavigatorKey, [](const PageRequest& request) {
                                    const auto arguments = EditProjectArguments::read(request.state);
                                    auto* content = new PlaceholderPage(
                                        QStringLiteral("/edit-project"), QStringLiteral("ProjectEditPage"),
                                        {QStringLiteral("title: %1").arg(arguments.title),
                                         QStringLiteral("buttonText: %1").arg(arguments.buttonText)},
                                        connectivityOf(request));
                                    // The editor goes into the page before the page is handed on,
                                    // so the router receives it complete. The widget comes from
                                    // whoever navigated here; this builder makes none of its own.
                                    content->host(arguments.child);
                                    return buildPage(content, TransitionType::modal, QStringLiteral("edit-project"));
                                }};
    return {
        std::move(tasks),
        shellRoute(QStringLiteral("/article-detail"), QStringLiteral("ProjectArticleDetailPage"), TransitionType::slide,
                   QStringLiteral("project-article-detail"),
                   [](const RouterState& state) {
                       return QStringList{
                           QStringLiteral("article: %1").arg(ArticleDetailArguments::read(state).article.title)};
                   }),
        shellRoute(QStringLiteral("/create-project"), QStringLiteral("ProjectCreatePage"), TransitionType::modal,
                   QStringLiteral("create-project")),
        std::move(editProject),
    };
}

std::vector<RouteDefinition> RouterProvider::libraryRoutes()
{
    return {
        shellRoute(QStringLiteral("/course-details"), QStringLiteral("LibraryCourseDetailPage"), TransitionType::slide,
                   QStringLiteral("course-detail"),
                   [](const RouterState& state) {
                       return QStringList{
                           QStringLiteral("course: %1").arg(CourseDetailsArguments::read(state).course.displayName)};
                   }),
        shellRoute(QStringLiteral("/video-player"), QStringLiteral("LibraryVideoPlayerPage"), TransitionType::modal,
                   QStringLiteral("video-player"),
                   [](const RouterState& state) {
                       // Kept in a local because two lines use it. The videos are shown as a
                       // count, so an empty list reads "videos: 0".
                       const auto arguments = VideoPlayerArguments::read(state);
                       return QStringList{QStringLiteral("title: %1").arg(arguments.title),
                                          QStringLiteral("videos: %1").arg(arguments.videos.size())};
                   }),
    };
}

std::vector<RouteDefinition> RouterProvider::serviceRoutes()
{
    return {
        shellRoute(QStringLiteral("/service-checkout"), QStringLiteral("ServiceCheckoutPage"), TransitionType::modal,
                   QStringLiteral("service-checkout"),
                   [](const RouterState& state) {
                       return QStringList{QStringLiteral("products: %1")
                                              .arg(ServiceCheckoutArguments::read(state).products.size())};
                   }),
        shellRoute(QStringLiteral("/order-details"), QStringLiteral("ServiceOrderDetailPage"), TransitionType::slide,
                   QStringLiteral("order-detail"),
                   [](const RouterState& state) {
                       // The order may be named by its id, carried as an object, or both, so each
                       // has its own line. With id 42 and no object the page shows "order_id: 42"
                       // and "order: —"; the test before order->name keeps an absent order from
                       // being dereferenced.
                       const auto arguments = OrderDetailsArguments::read(state);
                       return QStringList{QStringLiteral("order_id: %1").arg(orNone(arguments.orderId)),
                                          QStringLiteral("order: %1").arg(arguments.order ? arguments.order->name
                                                                                         : QStringLiteral("—"))};
                   }),
        shellRoute(QStringLiteral("/service-subscribe"), QStringLiteral("ServiceSubscribePage"), TransitionType::slide,
                   QStringLiteral("service-subscribe"),
                   [](const RouterState& state) {
                       return QStringList{
                           QStringLiteral("slug: %1").arg(orNone(ServiceSubscribeArguments::read(state).slug))};
                   }),
    };
}

std::vector<RouteDefinition> RouterProvider::paymentRoutes()
{
    return {
        shellRoute(QStringLiteral("/payment"), QStringLiteral("PaymentPage"), TransitionType::slide,
                   QStringLiteral("payment"),
                   [](const RouterState& state) { return describePayment(PaymentArguments::read(state)); }),
        shellRoute(QStringLiteral("/process-payment"), QStringLiteral("PaymentProcessingPage"), TransitionType::fade,
                   QStringLiteral("process-payment"),
                   [](const RouterState& state) {
                       // The processing route has a reader of its own, but it yields the same
                       // PaymentArguments, so describePayment serves both and their lines stay
                       // alike.
                       return describePayment(PaymentArguments::readForProcessing(state));
                   }),
    };
}

std::vector<RouteDefinition> RouterProvider::notificationRoutes()
{
    return {shellRoute(QStringLiteral("/notifications"), QStringLiteral("NotificationPage"), TransitionType::slide,
                       QStringLiteral("notifications"))};
}

std::vector<RouteDefinition> RouterProvider::chatRoutes()
{
    // An assistant conversation rises from the bottom; a conversation with people slides in.
    RouteDefinition chatRoom{QStringLiteral("/chat-room"), shellNavigatorKey, [](const PageRequest& request) {
                                 // The arguments are read here rather than in a describer because
                                 // they also choose the transition, and signedInRoute takes its
                                 // transition when the table is made, before any conversation is
                                 // known.
                                 const auto arguments = ChatRoomArguments::read(request.state);
                                 auto* content = new PlaceholderPage(
                                     QStringLiteral("/chat-room"), QStringLiteral("ChatRoomPage"),
                                     {QStringLiteral("partner_id: %1").arg(orNone(arguments.partnerId)),
                                      QStringLiteral("uuid: %1").arg(orNone(arguments.uuid)),
                                      QStringLiteral("force_remote_fetch: %1").arg(flag(arguments.forceRemoteFetch)),
                                      QStringLiteral("is_bot: %1").arg(flag(arguments.isBot)),
                                      QStringLiteral("selected_agent_type: %1").arg(agentName(arguments.selectedAgentType)),
                                      QStringLiteral("message: %1").arg(orNone(arguments.message))},
                                     connectivityOf(request));
                                 // No view-state key is given: this one path serves every
                                 // conversation, and a fixed key would be the same for them all.
                                 return buildPage(content, arguments.isBot ? TransitionType::modal : TransitionType::slide,
                                                  {});
                             }};
    return {
        std::move(chatRoom),
        shellRoute(QStringLiteral("/chat-usage"), QStringLiteral("ChatUsagePage"), TransitionType::slide,
                   QStringLiteral("chat-usage")),
    };
}

std::vector<RouteDefinition> RouterProvider::settingsRoutes()
{
    // Connectivity is the only service this builder looks up, and it may be null, so the route
    // does not depend on any registration.
    return {RouteDefinition{QStringLiteral("/downloads"), shellNavigatorKey, [](const PageRequest& request) {
                return RouterProvider::buildPage(new DownloadPage({.connectivity = connectivityOf(request)}),
                                                 TransitionType::slide, QStringLiteral("downloads"));
            }}};
}

} // namespace velmora
