#include "project_screen_bed.h"
#include "fakes/quiet_connection.h"

#include "core/common/models/user_model.h"
#include "core/common/snackbars/flushbar_view.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "core/common/widgets/v_label.h"
#include "core/network/connection_checker.h"
#include "core/services/research/api/auth_client.h"
#include "features/project/presentation/pages/project_edit_page.h"

#include "accounts/demo_accounts.h"
#include "project_bloc_fixture.h"
#include "records/record_store.h"

#include <QBoxLayout>

namespace velmora::test {

ProjectScreenBed::ProjectScreenBed()
    : connectivity(std::make_shared<AppInternetConnectionCubit>(std::make_shared<QuietConnection>(),
                                                                std::chrono::milliseconds(0))),
      images(std::make_shared<ImageLoader>(
          ImageLoader::Dependencies{.research = service, .cacheFolder = boxesDir.filePath(QStringLiteral("images"))})),
      configuration(std::make_shared<AppConfigurationCubit>(service)),
      askAi(std::make_shared<AppAskAiCubit>(service))
{
    projects = makeProjectBloc(service, *boxes, *users);
    // The gallery shows the notices over its window with its own presenter.
    if (!sl().isRegistered<ToastPresenter>()) {
        // A presenter that is registered already stays in charge. The flag remembers who
        // registered, so the destructor resets the locator only when this bed put its own
        // presenter there.
        sl().registerSingleton<ToastPresenter>(notices);
        ownsPresenter_ = true;
    }
}

ProjectScreenBed::~ProjectScreenBed()
{
    // The pages go before the holders they listen to.
    router_.reset();
    // The locator is emptied only after the router is gone, so its pages do not outlive the
    // presenter they may ask for.
    if (ownsPresenter_) {
        sl().reset();
    }
    settleCalls(*service);
}

qint64 ProjectScreenBed::signIn(const standin::DemoAccount& account)
{
    const Json payload = await(service->authClient().login(
        {.login = QString::fromStdString(account.email), .password = Secret(QString::fromStdString(account.password))}));
    users->updateUser(UserModel::fromJson(payload));
    // Read back from the holder after the update; the account has to be one with a partner.
    return users->stateAs<AppUserSignedIn>()->user.partner->id;
}

void ProjectScreenBed::signOut()
{
    await(users->clearBoxes(true));
}

void ProjectScreenBed::open(QWidget& window, const QString& location)
{
    auto page = [](QWidget* widget) { return RoutePage{widget}; };
    router_ = std::make_unique<AppRouter>(AppRouter::Config{
        .routes = {{QStringLiteral("/start"), rootNavigatorKey, [page](const PageRequest&) { return page(new QWidget); }},
                   {QStringLiteral("/projects"), rootNavigatorKey,
                    [this, page](const PageRequest&) {
                        return page(new ProjectPage({.projects = projects,
                                                     .users = users,
                                                     .configuration = configuration,
                                                     .connectivity = connectivity,
                                                     .images = images,
                                                     .askAi = askAi,
                                                     .clock = clock}));
                    }},
                   {QStringLiteral("/milestones"), rootNavigatorKey,
                    [this, page](const PageRequest&) {
                        // The list is read when the route opens, so openMilestones() fills it
                        // beforehand. Opened by location alone, the view gets whatever was set
                        // last, which is an empty list at first.
                        return page(new PMilestones({.projects = projects, .clock = clock}, milestones_,
                                                    [this] { ++refreshes; }));
                    }},
                   {QStringLiteral("/edit-project"), rootNavigatorKey,
                    [this, page](const PageRequest& request) {
                        return page(new ProjectEditPage(EditProjectArguments::read(request.state), connectivity));
                    }},
                   {QStringLiteral("/tasks"), rootNavigatorKey,
                    [this, page](const PageRequest& request) {
                        // Arguments are kept in the order of the pushes. The empty widget gives
                        // the navigation a page to land on, so it still completes.
                        tasksPushed.push_back(TasksArguments::read(request.state));
                        return page(new QWidget);
                    }},
                   {QStringLiteral("/create-project"), rootNavigatorKey,
                    [this, page](const PageRequest&) {
                        ++projectCreations;
                        return page(new QWidget);
                    }}},
        .redirect = {},
        .tabFrame = {},
        .locator = locator_,
        .initialLocation = QStringLiteral("/start"),
    });
    // In a box layout the navigator takes the spare room. Any other layout has to exist already,
    // since the navigator is added to it without a further check.
    if (auto* column = qobject_cast<QBoxLayout*>(window.layout())) {
        column->addWidget(router_->rootNavigator(), 1);
    } else {
        window.layout()->addWidget(router_->rootNavigator());
    }
    router_->rootNavigator()->show(); // now, not on the layout's next turn
    // With no slide time a toast is in its place at once, and a test reading it need not wait. Set
    // before go(), so it already holds for a toast the opened page raises.
    ToastStack::of(&window)->setSlideDuration(std::chrono::milliseconds(0));
    // Only starts the navigation: the page may still be in transition on return, which is why
    // callers follow with settledOn().
    router_->go(location);
}

PMilestones* ProjectScreenBed::openMilestones(QWidget& window, std::vector<ProjectMilestone> milestones)
{
    milestones_ = std::move(milestones);
    open(window, QStringLiteral("/milestones"));
    return settledOn<PMilestones>();
}

std::vector<standin::Json> ProjectScreenBed::serverMilestones()
{
    const standin::Json project = serverProject();
    std::vector<standin::Json> milestones;
    // Milestones of other projects are passed over; those kept stay in the order the store gives
    // them.
    for (const standin::Json& milestone : standin.server().records().all("project.milestone")) {
        if (milestone.at("project_id") == project.at("id")) {
            milestones.push_back(milestone);
        }
    }
    return milestones;
}

standin::Json ProjectScreenBed::serverProject()
{
    // Only the verified demo person starts with a project.
    const auto projects = standin.server().records().all("project.project");
    // None or several projects throw, since front() needs at least one and could otherwise pick
    // the wrong one. Once a test has created a second project, neither this nor serverMilestones()
    // can be used.
    if (projects.size() != 1) {
        throw std::runtime_error("the stand-in should hold the demo project alone");
    }
    return projects.front();
}

QStringList toastMessages(QWidget& window)
{
    // Reads the labels of the toasts showing at this moment; with none shown the list is empty,
    // and one that has already gone is not in it.
    QStringList messages;
    for (FlushbarView* toast : ToastStack::of(&window)->shown()) {
        messages << toast->messageLabel()->text();
    }
    return messages;
}

} // namespace velmora::test
