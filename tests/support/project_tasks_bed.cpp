#include "project_tasks_bed.h"
#include "fakes/quiet_connection.h"

#include "core/common/models/user_model.h"
#include "core/network/connection_checker.h"
#include "core/route/route_arguments.h"
#include "core/services/research/api/auth_client.h"
#include "features/project/data/source/remote/project_remote_data_source_impl.h"

#include "accounts/demo_accounts.h"
#include "project_bloc_fixture.h"
#include "records/record_store.h"

#include <QBoxLayout>

#include <stdexcept>

namespace velmora::test {

namespace {

// The records hold JSON false where a field has no value: "" becomes false, while "2026-03-01"
// stays a text.
standin::Json orNone(const std::string& text)
{
    return text.empty() ? standin::Json(false) : standin::Json(text);
}

} // namespace

ProjectTasksBed::ProjectTasksBed()
    : connectivity(std::make_shared<AppInternetConnectionCubit>(std::make_shared<QuietConnection>(),
                                                                std::chrono::milliseconds(0)))
{
    const auto& demo = standin::verifiedDemoAccount();
    // The login's answer is needed here as the source of the user model, so signInDemoUser(),
    // which drops it, would not do.
    const Json payload = await(service->authClient().login(
        {.login = QString::fromStdString(demo.email), .password = Secret(QString::fromStdString(demo.password))}));
    users->updateUser(UserModel::fromJson(payload));
    // The demo account must have a partner. Its id is what projectId() and project() later find
    // the project by.
    partnerId = users->stateAs<AppUserSignedIn>()->user.partner->id;
    projects = makeProjectBloc(service, *boxes, *users);

    auto& routes = standin.server().routes();
    // Counts each call on the project model, whatever its method; calls on other models pass
    // uncounted. The lambda shares ownership of the counter instead of holding the bed.
    routes.observe("dataset/call_kw", [reads = projectReads_](const standin::Json& params) {
        if (params.value("model", std::string()) == "project.project") {
            ++*reads;
        }
    });
    // Only the "data" member is kept, or a null entry when the call has none. Updates are kept
    // with all their parameters.
    routes.observe("project/task-create", [this](const standin::Json& params) { createdTasks.push_back(params.value("data", standin::Json())); });
    routes.observe("project/task-update", [this](const standin::Json& params) { taskUpdates.push_back(params); });
}

ProjectTasksBed::~ProjectTasksBed()
{
    // The pages go before the holders they listen to; calls under way end while the stand-in answers.
    router_.reset();
    // The base destructor settles calls too, but it runs after this class's members are destroyed.
    // Waiting here lets late answers still find the boxes, the user holder and the bloc.
    settleCalls(*service);
}

standin::RecordId ProjectTasksBed::projectId()
{
    for (const standin::Json& project : standin.server().records().all("project.project")) {
        if (project.at("partner_id") == partnerId) {
            return project.at("id").get<standin::RecordId>();
        }
    }
    throw std::runtime_error("the demo person has no project");
}

std::vector<standin::RecordId> ProjectTasksBed::seedTasks(qint64 milestoneId, const std::vector<TaskSeed>& tasks)
{
    standin::RecordStore& records = standin.server().records();
    const standin::RecordId project = projectId();
    std::vector<standin::RecordId> ids;
    records.transaction([&] {
        // The ids are collected first and removed after the walk, so the records are not changed
        // while they are being looped over.
        std::vector<standin::RecordId> old;
        for (const standin::Json& task : records.all("project.task")) {
            if (task.at("milestone_id") == milestoneId) {
                old.push_back(task.at("id").get<standin::RecordId>());
            }
        }
        records.unlink("project.task", old);
        // Tasks and sub-tasks share this path, which also fixes the order of the result: task A
        // with sub-tasks a1 and a2, then task B, gives the ids of A, a1, a2, B.
        const auto create = [&](const std::string& name, const std::string& state, const std::string& priority,
                                const std::string& deadline, standin::Json parent) {
            const standin::RecordId id = records.create("project.task", {{"name", name},
                                                                         {"description", "<p>About " + name + ".</p>"},
                                                                         {"project_id", project},
                                                                         {"milestone_id", milestoneId},
                                                                         {"parent_id", parent},
                                                                         {"date_deadline", orNone(deadline)},
                                                                         {"priority", priority},
                                                                         {"state", orNone(state)}});
            ids.push_back(id);
            return id;
        };
        for (const TaskSeed& task : tasks) {
            const standin::RecordId parent = create(task.name, task.state, task.priority, task.deadline, false);
            for (const SubTaskSeed& sub : task.subTasks) {
                // A sub-task has its parent's id and also the milestone's own id, so the next
                // seeding of that milestone removes it along with the tasks.
                create(sub.name, sub.state, "0", "", parent);
            }
        }
    });
    return ids;
}

standin::Json ProjectTasksBed::serverTask(const std::string& name)
{
    // Sub-tasks are searched as well and the first match wins, so names should be unique across
    // all milestones when a test looks records up this way.
    for (const standin::Json& task : standin.server().records().all("project.task")) {
        if (task.at("name") == name) {
            return task;
        }
    }
    return nullptr;
}

standin::RecordId ProjectTasksBed::taskId(const std::string& name)
{
    const standin::Json task = serverTask(name);
    if (task.is_null()) {
        throw std::runtime_error("no task named " + name);
    }
    return task.at("id").get<standin::RecordId>();
}

Project ProjectTasksBed::project()
{
    // Reads through a remote source of its own, so the answer shows the server's state and not
    // what the bloc holds at that moment.
    ProjectRemoteDataSourceImpl remote(service);
    const auto project = await(remote.getProject(partnerId));
    if (!project) {
        throw std::runtime_error("the demo person has no project");
    }
    return *project;
}

ProjectMilestone ProjectTasksBed::milestone(const QString& name)
{
    // The loop's reference to a member of the temporary project keeps the whole project alive
    // until the loop ends.
    for (const ProjectMilestone& milestone : project().milestones) {
        if (milestone.name == name) {
            return milestone;
        }
    }
    throw std::runtime_error("no milestone named " + name.toStdString());
}

ProjectMilestone ProjectTasksBed::addMilestone(const std::string& name, bool reached)
{
    standin.server().records().create("project.milestone", {{"name", name},
                                                            {"project_id", projectId()},
                                                            {"deadline", "2026-06-30"},
                                                            {"start_date", "2026-01-01"},
                                                            {"end_date", "2026-06-30"},
                                                            {"is_reached", reached}});
    // Read back through the remote source, so the test gets the milestone as the application
    // parses it. With two of the same name, the first one listed is returned.
    return milestone(QString::fromStdString(name));
}

ProjectTaskPage* ProjectTasksBed::openBoard(QWidget& window, const ProjectMilestone& milestone, int currentIndex)
{
    // A second call replaces the router, and the earlier one goes with its pages. The blank
    // "/start" page gives the board something to be popped back to.
    router_ = std::make_unique<AppRouter>(AppRouter::Config{
        .routes = {{QStringLiteral("/start"), rootNavigatorKey, [](const PageRequest&) { return RoutePage{new QWidget}; }},
                   {QStringLiteral("/tasks"), rootNavigatorKey,
                    [this](const PageRequest& request) {
                        const auto arguments = TasksArguments::read(request.state);
                        return RoutePage{new ProjectTaskPage(
                            {.projects = projects, .users = users, .connectivity = connectivity, .clock = clock},
                            arguments.milestone, int(arguments.currentIndex))};
                    }}},
        .redirect = {},
        .tabFrame = {},
        .locator = locator_,
        .initialLocation = QStringLiteral("/start"),
    });
    if (auto* column = qobject_cast<QBoxLayout*>(window.layout())) {
        column->addWidget(router_->rootNavigator(), 1);
    } else {
        window.layout()->addWidget(router_->rootNavigator());
    }
    // Every page is a QWidget, so this waits for whatever page comes first and for the end of its
    // transition before the board is pushed.
    settledOn<QWidget>();
    return openAnotherBoard(milestone, currentIndex);
}

ProjectTaskPage* ProjectTasksBed::openAnotherBoard(const ProjectMilestone& milestone, int currentIndex)
{
    [[maybe_unused]] auto opened = router_->push(
        QStringLiteral("/tasks"), ArgumentMap{{"current_index", currentIndex}, {"milestone", milestone}});
    return settledOn<ProjectTaskPage>();
}

void ProjectTasksBed::back()
{
    // Returns without waiting for the transition; settledOn() with the expected page type does
    // that.
    router_->pop();
}

} // namespace velmora::test
