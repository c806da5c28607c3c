// The home shell as the demo person sees it after signing in: the home tab with its greeting, cards
// and ask entry, the rail, the title with the person's flag, the bell and the avatar; and the
// projects tab's frame; both again on narrow windows, with the bottom navigation.

#include "gallery.h"
#include "gallery_demo.h"

#include "core/common/cubits/app_ask_ai_cubit.h"
#include "core/common/cubits/app_configuration_cubit.h"
#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_socket_cubit.h"
#include "core/data/box_store.h"
#include "core/network/connection_checker.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/route/app_router.h"
#include "core/services/images/image_loader.h"
#include "core/services/research/research_service.h"
#include "dependency_injection/init_dependencies.h"
#include "dependency_injection/service_locator.h"
#include "features/home/home_shell.h"

#include "project_bloc_fixture.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace velmora::gallery {
namespace {

// A connection that never reports a change: the projects tab's views word themselves as online.
class QuietConnection final : public ConnectionChecker {
public:
    std::unique_ptr<ConnectionStatusStream> status() override { return std::make_unique<ConnectionStatusStream>(); }
};

// The router over the application's routes with the home shell as its tab frame, for one picture.
struct ShellBed {
    explicit ShellBed(const QString& location)
    {
        const DemoPerson& person = demoPerson();
        locator.registerSingleton<AppUserCubit>(person.users);
        locator.registerSingleton<AppSocketCubit>(person.socket);
        locator.registerSingleton<ResearchService>(person.research);
        locator.registerSingleton<ImageLoader>(person.images);
        // The projects tab reads the person's project and the holders its tabs use.
        locator.registerSingleton<ProjectBloc>(test::makeProjectBloc(person.research, *boxes, *person.users));
        locator.registerSingleton<AppConfigurationCubit>(std::make_shared<AppConfigurationCubit>(person.research));
        locator.registerSingleton<AppAskAiCubit>(std::make_shared<AppAskAiCubit>(person.research));
        locator.registerSingleton<AppInternetConnectionCubit>(std::make_shared<AppInternetConnectionCubit>(
            std::make_shared<QuietConnection>(), std::chrono::milliseconds(0)));
        shell = std::make_shared<HomeShell>(locator);
        router = std::make_shared<AppRouter>(AppRouter::Config{
            .routes = routesOf(featureEntries()),
            .redirect = [](const RouterState&) { return std::optional<QString>(); },
            .tabFrame = shell->tabFrame(),
            .locator = locator,
            .initialLocation = location,
        });
    }

    QTemporaryDir boxesDir;
    std::shared_ptr<BoxStore> boxes = std::make_shared<BoxStore>(boxesDir.path());
    ServiceLocator locator;
    std::shared_ptr<HomeShell> shell;
    std::shared_ptr<AppRouter> router;
};

// One bed per picture; the previous one goes when the next is made, the last with the application.
std::unique_ptr<ShellBed> bed;

QWidget* shellView(const Context& c, const QString& location)
{
    if (!bed) {
        qAddPostRoutine([] { bed.reset(); });
    }
    bed.reset();
    bed = std::make_unique<ShellBed>(location);
    auto* view = new QWidget(c.parent);
    view->setMinimumHeight(720);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bed->router->rootNavigator());
    c.whenShown.push_back([view] { waitForPictures(view); });
    return view;
}

// Also on a very wide window, where the home column keeps its width and the rail its share.
const bool home = add(
    QStringLiteral("home_shell"), [](const Context& c) { return shellView(c, QStringLiteral("/home")); }, {900, 1400, 2560});
const bool projects =
    add(QStringLiteral("home_shell_projects"), [](const Context& c) { return shellView(c, QStringLiteral("/projects")); });
// Narrow windows: the bottom navigation, and on a tab other than home the messages button.
const bool narrowHome = add(
    QStringLiteral("home_shell_narrow"), [](const Context& c) { return shellView(c, QStringLiteral("/home")); }, {760});
const bool narrowProjects = add(
    QStringLiteral("home_shell_narrow_projects"), [](const Context& c) { return shellView(c, QStringLiteral("/projects")); },
    {760});

} // namespace
} // namespace velmora::gallery
