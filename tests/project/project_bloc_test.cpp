// ProjectBloc over its real use cases, repository and the stand-in: the state sequence of every
// operation, refusals ending in the failure state, and what sign-out does to answers in flight.

#include "project_testbed.h"

#include "core/common/cubits/app_user_cubit.h"
#include "features/project/presentation/bloc/project_bloc.h"

#include "project_bloc_fixture.h"
#include "state_recorder.h"

#include <QTemporaryDir>

#include <map>
#include <set>
#include <stdexcept>

namespace velmora::test {
namespace {

class ProjectBlocTest : public ProjectTest {
protected:
    // Adds the event and waits until it was handled.
    void handle(ProjectBloc& bloc, std::shared_ptr<const ProjectEvent> event) { await(bloc.add(std::move(event))); }
};

// One operation: the event it is asked with, and the states it goes through.
struct Operation {
    // Also used as the test's name, so it must be unique and made of letters and digits.
    const char* what;
    // A function rather than a finished event, because the ids it needs are known only once the
    // test has read them from the server.
    std::function<std::shared_ptr<const ProjectEvent>(const Project& project, qint64 partnerId, qint64 taskId)> event;
    QStringList states;
};

void PrintTo(const Operation& operation, std::ostream* out)
{
    *out << '"' << operation.what << '"';
}

// Only the parameter interface is added, since the fixture already derives from the GoogleTest
// base class; TestWithParam would bring that base in a second time.
class ProjectBlocOperation : public ProjectBlocTest, public ::testing::WithParamInterface<Operation> {};

TEST_P(ProjectBlocOperation, GoesThroughItsStates)
{
    const Project project = serverProject();
    // Read straight from the remote source, so the bloc under test has no part in choosing the
    // task. With no task on the board, at(0) throws instead of giving a made-up id.
    const qint64 task = await(remote->getTasks(boardOf(project.milestones[1].id))).tasks.at(0).id;
    auto bloc = makeBloc();
    StateRecorder<ProjectState> recorder(*bloc);
    handle(*bloc, GetParam().event(project, partnerId, task));
    // The whole list is compared, so an extra or repeated state fails as much as a missing one.
    EXPECT_EQ(recorder.names(), GetParam().states);
}

// With an empty name the rest of the project stays the same, so a refusal in that case comes from
// the title alone.
Json newProject(const char* name)
{
    return {{"type", "md_thesis"}, {"name", name}, {"description", "Malaria in the highlands"},
            {"objectives", {"Map the cases of five districts"}}, {"questions", {"Where do the cases rise?"}},
            {"supervisor", nullptr}, {"timeline", {"2026-01-10", "2027-01-10"}}};
}

// Returns every event as a pointer to the common base, which gives all the lambdas in the table
// the one return type that Operation asks for.
template <class E, class... Args>
std::shared_ptr<const ProjectEvent> event(Args&&... args)
{
    return std::make_shared<const E>(std::forward<Args>(args)...);
}

// Each writing operation stands beside one the server refuses, and both begin with the loading
// state; only the last state differs. Milestone 1 is the current one and can be completed,
// milestone 2 comes later and cannot. Adding 1000 to the project's id gives one that is not the
// person's.
INSTANTIATE_TEST_SUITE_P(
    Project, ProjectBlocOperation,
    ::testing::Values(
        Operation{"LoadTheProject", [](const Project&, qint64 partner, qint64) { return event<ProjectGet>(partner, false); },
                  {"ProjectGetLoading", "ProjectGetSuccess"}},
        Operation{"LoadTheTasks",
                  [](const Project& p, qint64, qint64) { return event<ProjectGetTasks>(p.milestones[1].id, boardOf(p.milestones[1].id), 5, 10, false); },
                  {"ProjectGetTasksLoading", "ProjectGetTasksSuccess"}},
        Operation{"LoadThePapers",
                  [](const Project& p, qint64, qint64) { return event<ProjectGetArticles>(papersOf(p.id), 0, 20, false); },
                  {"ProjectGetArticlesLoading", "ProjectGetArticlesSuccess"}},
        Operation{"CreateAProject", [](const Project&, qint64, qint64) { return event<ProjectCreate>(newProject("Malaria cases in the highlands")); },
                  {"ProjectCreateLoading", "ProjectCreateSuccess"}},
        Operation{"CreateAProjectWithoutTitle", [](const Project&, qint64, qint64) { return event<ProjectCreate>(newProject("")); },
                  {"ProjectCreateLoading", "ProjectCreateFailure"}},
        Operation{"UpdateTheProject",
                  [](const Project& p, qint64, qint64) { return event<ProjectUpdate>(p.id, Json{{"name", "Mobile money and savings"}}); },
                  {"ProjectUpdateLoading", "ProjectUpdateSuccess"}},
        Operation{"UpdateAProjectThatIsNotThePersons",
                  [](const Project& p, qint64, qint64) { return event<ProjectUpdate>(p.id + 1000, Json{{"name", "Mine now"}}); },
                  {"ProjectUpdateLoading", "ProjectUpdateFailure"}},
        Operation{"CreateATask",
                  [](const Project& p, qint64, qint64) {
                      return event<ProjectTaskCreate>(Json{{"name", "Book the hall"}, {"milestone_id", p.milestones[1].id}, {"sub_tasks", {"Call"}}});
                  },
                  {"ProjectTaskCreateLoading", "ProjectTaskCreateSuccess"}},
        Operation{"CreateATaskWithABlankSubTask",
                  [](const Project& p, qint64, qint64) {
                      // Differs from the case above only in the sub-task, a single space in place
                      // of "Call", so the blank text is what gets the whole task refused.
                      return event<ProjectTaskCreate>(Json{{"name", "Book the hall"}, {"milestone_id", p.milestones[1].id}, {"sub_tasks", {" "}}});
                  },
                  {"ProjectTaskCreateLoading", "ProjectTaskCreateFailure"}},
        Operation{"UpdateATask", [](const Project&, qint64, qint64 task) { return event<ProjectTaskUpdate>(task, Json{{"state", "1_done"}}); },
                  {"ProjectTaskUpdateLoading", "ProjectTaskUpdateSuccess"}},
        Operation{"UpdateATaskWithAnUnknownState",
                  [](const Project&, qint64, qint64 task) { return event<ProjectTaskUpdate>(task, Json{{"state", "finished"}}); },
                  {"ProjectTaskUpdateLoading", "ProjectTaskUpdateFailure"}},
        Operation{"CompleteTheCurrentMilestone",
                  [](const Project& p, qint64, qint64) { return event<ProjectMarkMilestoneComplete>(p.milestones[1].id); },
                  {"ProjectMilestoneCompleteLoading", "ProjectMilestoneCompleteSuccess"}},
        Operation{"CompleteALaterMilestone",
                  [](const Project& p, qint64, qint64) { return event<ProjectMarkMilestoneComplete>(p.milestones[2].id); },
                  {"ProjectMilestoneCompleteLoading", "ProjectMilestoneCompleteFailure"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ProjectBlocTest, EachStateCarriesWhatItsScreenNeeds)
{
    const Project project = serverProject();
    const ProjectMilestone milestone = project.milestones[1];
    auto bloc = makeBloc();
    StateRecorder<ProjectState> recorder(*bloc);

    handle(*bloc, event<ProjectGet>(partnerId, false));
    // Each handled event adds two states, loading and then the result. Counting events from 0, the
    // result of event n is at 2n + 1: here 1, then 3, 5 and so on up to 13. An event added in
    // between would shift all the later indexes.
    const auto* loaded = recorder.at<ProjectGetSuccess>(1);
    ASSERT_TRUE(loaded && loaded->project);
    EXPECT_EQ(loaded->project->id, project.id);

    handle(*bloc, event<ProjectGet>(partnerId + 1000, false));
    const auto* nobody = recorder.at<ProjectGetSuccess>(3);
    ASSERT_NE(nobody, nullptr);
    EXPECT_EQ(nobody->project, std::nullopt) << "a partner without a project is no failure";

    handle(*bloc, event<ProjectGetArticles>(papersOf(project.id), 1, 2, false));
    const auto* papers = recorder.at<ProjectGetArticlesSuccess>(5);
    ASSERT_NE(papers, nullptr);
    // The limit asked for is 2, yet all five papers are in the state.
    EXPECT_EQ(papers->articles.size(), 5u) << "every paper, whatever the limit asked";

    handle(*bloc, event<ProjectGetTasks>(milestone.id, boardOf(milestone.id), 5, 10, false));
    const auto* tasks = recorder.at<ProjectGetTasksSuccess>(7);
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(tasks->milestoneId, milestone.id);
    // The board's size has to match the milestone's own counts of ongoing and completed tasks. The
    // cast keeps the comparison between signed numbers.
    EXPECT_EQ(qint64(tasks->tasks.size()), milestone.ongoingTaskCount + milestone.completedTaskCount);

    // The tasks pointer is still good after further events, because the recorder keeps the states
    // it has seen.
    handle(*bloc, event<ProjectTaskUpdate>(tasks->tasks.front().id, Json{{"state", "04_waiting"}}));
    const auto* refused = recorder.at<ProjectTaskUpdateFailure>(9);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->id, tasks->tasks.front().id);
    // The server's own words are kept in the failure, so a change of the text on either side shows
    // here.
    EXPECT_EQ(refused->failure, (Failure{FailureKind::ServerRefusal, QStringLiteral("Unknown task state.")}));

    handle(*bloc, event<ProjectMarkMilestoneComplete>(project.milestones[2].id));
    const auto* declined = recorder.at<ProjectMilestoneCompleteFailure>(11);
    ASSERT_NE(declined, nullptr);
    EXPECT_EQ(declined->failure.kind, FailureKind::ServerRefusal);
    // The person is shown the same text as for a refusal that carries no message.
    EXPECT_EQ(shownText(declined->failure), shownText(Failure{FailureKind::ServerRefusal, QString()}));

    bed.standin.stop();
    // Forced, because the project was loaded earlier in this test and the cache could answer an
    // unforced request even with the server stopped.
    handle(*bloc, event<ProjectGet>(partnerId, true));
    const auto* offline = recorder.at<ProjectGetFailure>(13);
    ASSERT_NE(offline, nullptr);
    EXPECT_FALSE(shownText(offline->failure).isEmpty());
    bed.standin.start();
}

TEST_F(ProjectBlocTest, OperationsRunAtOnceAndEveryStateReachesTheListeners)
{
    const Project project = serverProject();
    auto bloc = makeBloc();
    StateRecorder<ProjectState> recorder(*bloc);
    auto first = bloc->add(event<ProjectGet>(partnerId, true));
    auto second = bloc->add(event<ProjectGet>(partnerId, true));
    // Looked at before anything is awaited: both loading states are already there, so the second
    // operation did not wait for the first to finish.
    EXPECT_EQ(recorder.names(), QStringList({"ProjectGetLoading", "ProjectGetLoading"}));
    await(std::move(first));
    await(std::move(second));
    // Two states of the same kind in a row both arrive; a bloc that dropped repeats would give two
    // names here instead of four.
    EXPECT_EQ(recorder.names(), QStringList({"ProjectGetLoading", "ProjectGetLoading", "ProjectGetSuccess", "ProjectGetSuccess"}));
}

TEST_F(ProjectBlocTest, EachTaskListNamesTheMilestoneItWasAskedFor)
{
    const Project project = serverProject();
    auto bloc = makeBloc();
    StateRecorder<ProjectState> recorder(*bloc);
    // Two boards are asked for at the same time, and their answers may come in either order. Only
    // the milestone id in the state tells them apart.
    auto first = bloc->add(event<ProjectGetTasks>(project.milestones[0].id, boardOf(project.milestones[0].id), 0, 0, false));
    auto second = bloc->add(event<ProjectGetTasks>(project.milestones[1].id, boardOf(project.milestones[1].id), 0, 0, false));
    await(std::move(first));
    await(std::move(second));

    // The expected tasks are read from the remote source directly, so the bloc's answers are not
    // compared with themselves.
    std::map<qint64, std::set<qint64>> tasksOfMilestone;
    for (const ProjectMilestone& milestone : project.milestones) {
        for (const ProjectTask& task : await(remote->getTasks(boardOf(milestone.id))).tasks) {
            tasksOfMilestone[milestone.id].insert(task.id);
        }
    }
    int answers = 0;
    for (const auto& state : recorder.states) {
        if (const auto* tasks = dynamic_cast<const ProjectGetTasksSuccess*>(state.get())) {
            ++answers;
            for (const ProjectTask& task : tasks->tasks) {
                // A milestone id that is not in the map gets an empty set here, so a wrong id
                // fails the check rather than passing it.
                EXPECT_TRUE(tasksOfMilestone[tasks->milestoneId].contains(task.id)) << task.name.toStdString();
            }
        }
    }
    // Without this count the loop would also pass if no task list had arrived at all.
    EXPECT_EQ(answers, 2);
}

TEST_F(ProjectBlocTest, SignOutGoesBackToTheStartAndDropsAnswersInFlight)
{
    auto bloc = makeBloc();
    handle(*bloc, event<ProjectGet>(partnerId, false));
    ASSERT_NE(bloc->stateAs<ProjectGetSuccess>(), nullptr);

    // Attached after the first load, so the names start with the operations that are still under
    // way at sign-out.
    StateRecorder<ProjectState> recorder(*bloc);
    // Forced, so that the request goes to the server instead of being answered from the project
    // just cached.
    auto inFlight = bloc->add(event<ProjectGet>(partnerId, true));
    auto tasksInFlight = bloc->add(event<ProjectGetTasks>(1, boardOf(1), 0, 0, false));
    await(bed.users->clearBoxes());
    // Both operations are awaited to their end after the sign-out. Only then does the missing
    // success state show that late answers were dropped and not just slow.
    await(std::move(inFlight));
    await(std::move(tasksInFlight));
    EXPECT_EQ(recorder.names(), QStringList({"ProjectGetLoading", "ProjectGetTasksLoading", "ProjectInitial"}));
    EXPECT_NE(bloc->stateAs<ProjectInitial>(), nullptr);

    // The next person's operations go through as usual.
    handle(*bloc, event<ProjectGet>(partnerId, false));
    // The first three names belong to the part before; mid(3) leaves those of the new load.
    EXPECT_EQ(recorder.names().mid(3), QStringList({"ProjectGetLoading", "ProjectGetSuccess"}));
}

// A repository that lets an error out instead of answering a failure: every operation still ends in
// its failure state, and no screen is left loading.
class LeakyRepository final : public ProjectRepository {
public:
    QCoro::Task<Result<std::optional<Project>>> getProject(qint64, bool) override { return leak<std::optional<Project>>(); }
    QCoro::Task<Result<ProjectArticlesResponse>> getArticles(Json, bool, int, int) override
    {
        return leak<ProjectArticlesResponse>();
    }
    QCoro::Task<Result<ProjectTaskResponse>> getTasks(Json) override { return leak<ProjectTaskResponse>(); }
    QCoro::Task<Result<std::optional<Article>>> getArticle(qint64, qint64) override { return leak<std::optional<Article>>(); }
    QCoro::Task<Result<void>> createProject(Json) override { return leak<void>(); }
    QCoro::Task<Result<void>> updateProject(qint64, Json) override { return leak<void>(); }
    QCoro::Task<Result<void>> createTask(Json) override { return leak<void>(); }
    QCoro::Task<Result<void>> updateTask(qint64, Json) override { return leak<void>(); }
    QCoro::Task<Result<void>> markMilestoneComplete(qint64) override { return leak<void>(); }

private:
    // One body serves every return type, from an optional project to void, because the failure it
    // names converts to each of these results.
    template <class T>
    static QCoro::Task<Result<T>> leak()
    {
        throw std::runtime_error("a fault below the repository");
        // Never reached, but needed: the co_return makes this a coroutine, so the error is kept in
        // the task and comes out where the task is awaited. Without it the error would be thrown
        // by the call itself.
        co_return std::unexpected(Failure{});
    }
};

TEST(ProjectBlocEscapes, AnEscapedErrorEndsInTheFailureStateOfEveryOperation)
{
    // Declared first so that it is destroyed last, after the cubit whose store lives in the
    // directory.
    QTemporaryDir boxes;
    AppUserCubit users(std::make_shared<BoxStore>(boxes.path()));
    const auto repository = std::make_shared<LeakyRepository>();
    // Built by hand on the real use cases, so the error passes through them on its way from the
    // repository to the bloc.
    ProjectBloc bloc(projectUseCases(repository), users);
    const std::pair<std::shared_ptr<const ProjectEvent>, QString> cases[] = {
        {event<ProjectGet>(7, false), "ProjectGetFailure"},
        {event<ProjectGetTasks>(3, boardOf(3), 0, 0, false), "ProjectGetTasksFailure"},
        {event<ProjectGetArticles>(papersOf(1), 0, 20, false), "ProjectGetArticlesFailure"},
        {event<ProjectCreate>(newProject("Malaria")), "ProjectCreateFailure"},
        {event<ProjectUpdate>(1, Json{{"name", "x"}}), "ProjectUpdateFailure"},
        {event<ProjectTaskCreate>(Json{{"name", "Book the hall"}}), "ProjectTaskCreateFailure"},
        {event<ProjectTaskUpdate>(5, Json{{"state", "1_done"}}), "ProjectTaskUpdateFailure"},
        {event<ProjectMarkMilestoneComplete>(3), "ProjectMilestoneCompleteFailure"},
    };
    for (const auto& [asked, failureState] : cases) {
        SCOPED_TRACE(failureState.toStdString());
        // A new recorder for each case, though the bloc is shared, so each count starts at zero
        // and two states are expected each time.
        StateRecorder<ProjectState> recorder(bloc);
        await(bloc.add(asked));
        // Asserted first, because back() is used on the names and on the states below.
        ASSERT_EQ(recorder.names().size(), 2);
        EXPECT_EQ(recorder.names().back(), failureState);
        const auto* failed = dynamic_cast<const ProjectFailureState*>(recorder.states.back().get());
        ASSERT_NE(failed, nullptr);
        // The error's own text ends up in the failure, under the kind Unexpected, which keeps it
        // apart from a refusal by the server.
        EXPECT_EQ(failed->failure, (Failure{FailureKind::Unexpected, QStringLiteral("a fault below the repository")}));
    }
}

} // namespace
} // namespace velmora::test
