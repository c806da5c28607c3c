// The project's server calls against the stand-in: every read and write as the client sends it, the
// server's refusals, and answers that cannot be read.

#include "project_testbed.h"

#include "accounts/demo_accounts.h"

#include <QDate>

namespace velmora::test {
namespace {

// Runs the client's project calls against the test server and checks both the values they return
// and the records the server holds. Reads go through getProject, getTasks and getArticles; a
// failed call surfaces as an exception from await, which failureOf turns into a Failure to
// compare. Some tests write straight into the server's records to set up states without the
// client. Later ones replace a route with a fixed reply, either to capture the exact parameters of
// a write or to see how a malformed answer is classified.
class ProjectRemote : public ProjectTest {
protected:
    // The partner of the other demo person, who has no project to start with.
    qint64 otherPartnerId()
    {
        for (const auto& partner : records().all("res.partner")) {
            // The default covers a partner record without an email key, which is then simply
            // passed over.
            if (partner.value("email", "") == standin::unverifiedDemoAccount().email) {
                return partner.at("id").get<qint64>();
            }
        }
        // Throwing stops the test at once; a made-up id would let the ownership checks pass for
        // the wrong reason.
        throw std::runtime_error("the other demo person has no partner");
    }

    // A project of the other person, made on the server.
    std::pair<qint64, qint64> otherProjectAndMilestone()
    {
        // Created directly in the records, past the client's own calls. The project comes first
        // because the milestone below refers to its id.
        const qint64 project = records().create("project.project", {{"name", "Another person's project"},
                                                                    {"partner_id", otherPartnerId()},
                                                                    {"type", "other"}});
        const qint64 milestone = records().create("project.milestone", {{"name", "Theirs"},
                                                                        {"project_id", project},
                                                                        {"deadline", "2026-06-01"},
                                                                        {"start_date", "2026-01-01"},
                                                                        {"end_date", "2026-06-01"},
                                                                        {"is_reached", false}});
        return {project, milestone};
    }

    static Json newProject(const char* name)
    {
        // Everything but the name is fixed and valid, so when a blank name is passed the title
        // alone is what the server can object to.
        return {{"type", "undergraduate_project"},
                {"name", name},
                {"description", "Which crops fare best in the new rains?"},
                {"objectives", {"Compare yields of three crops"}},
                {"questions", {"Which crop yields most per hectare?"}},
                {"supervisor", nullptr},
                {"timeline", {"2026-02-01", "2026-08-01"}}};
    }
};

TEST_F(ProjectRemote, TheProjectIsThePersonsOwnWithItsMilestonesObjectivesAndQuestions)
{
    const auto project = await(remote->getProject(partnerId));
    ASSERT_TRUE(project);
    EXPECT_EQ(project->name, "Mobile money and household savings in rural Kenya");
    EXPECT_EQ(project->type, "master_thesis");
    EXPECT_EQ(project->supervisor, "Dr. Amina Waweru");
    // Guards the indexes used below.
    ASSERT_EQ(project->milestones.size(), 3u);
    EXPECT_EQ(project->milestones[0].name, "Literature review");
    EXPECT_TRUE(project->milestones[0].isReached);
    EXPECT_EQ(project->milestones[0].completedTaskCount, 2);
    // The three milestones cover the three situations later tests rely on: the first is reached,
    // the second can be marked as done, the third cannot yet.
    EXPECT_TRUE(project->milestones[1].canBeMarkedAsDone);
    EXPECT_FALSE(project->milestones[2].canBeMarkedAsDone);
    EXPECT_TRUE(QDate::fromString(project->milestones[1].deadline, Qt::ISODate).isValid());
    EXPECT_EQ(project->objectives.size(), 3u);
    EXPECT_EQ(project->questions.size(), 3u);
}

TEST_F(ProjectRemote, AnotherPersonsProjectIsNeverRead)
{
    const auto [theirs, milestone] = otherProjectAndMilestone();
    // Somebody else's project reads as no project at all, not as a failure.
    EXPECT_EQ(await(remote->getProject(otherPartnerId())), std::nullopt);
    EXPECT_EQ(await(remote->getTasks(boardOf(milestone))).tasks.size(), 0u);
    // With a paper in place, the zero below shows that it is withheld and not merely that there is
    // none.
    addPaper(theirs, "Their paper");
    EXPECT_EQ(await(remote->getArticles(papersOf(theirs), 0, 0)).length, 0);
}

TEST_F(ProjectRemote, OfTwoProjectsTheOneWrittenLastIsRead)
{
    const qint64 first = serverProject().id;
    ASSERT_NO_THROW(await(remote->createProject(newProject("Rain-fed crops after the drought"))));
    const Project newest = serverProject();
    EXPECT_NE(newest.id, first);
    EXPECT_EQ(newest.name, "Rain-fed crops after the drought");
    // No milestones were sent with the new project, so the server supplied these four.
    EXPECT_EQ(newest.milestones.size(), 4u);

    // Moves the server's clock on, so the write below is later than the creation above and the
    // order of the two projects does not hang on equal times.
    bed.standin.advanceClock(5);
    // Changing any field should do; the supervisor is written only to make the first project the
    // latest one again.
    records().write("project.project", {first}, {{"supervisor", "Prof. Odhiambo"}});
    EXPECT_EQ(serverProject().id, first);
}

TEST_F(ProjectRemote, AMilestoneWithoutDatesReadsWithEmptyDatesAndTheProjectStillReads)
{
    const Project project = serverProject();
    // The server marks an unset date with false and not with an empty string, so the client has to
    // accept a boolean where it otherwise reads text.
    records().write("project.milestone", {project.milestones[2].id}, {{"deadline", false}, {"start_date", false}, {"end_date", false}});
    const Project read = serverProject();
    // Found by id, so the check does not depend on where a milestone without dates is placed.
    const auto undated = std::find_if(read.milestones.begin(), read.milestones.end(),
                                      [&](const ProjectMilestone& m) { return m.id == project.milestones[2].id; });
    ASSERT_NE(undated, read.milestones.end());
    EXPECT_EQ(undated->deadline, QString());
    EXPECT_EQ(undated->startDate, QString());
    EXPECT_EQ(undated->endDate, QString());
    EXPECT_EQ(undated->name, project.milestones[2].name);
}

TEST_F(ProjectRemote, TheTasksOfABoardComeWholeWithTheirSubTasksMostRecentlyWrittenFirst)
{
    const ProjectMilestone milestone = serverProject().milestones[1];
    const auto tasks = await(remote->getTasks(boardOf(milestone.id)));
    // The total equals the number of tasks received, so the board came in one piece.
    ASSERT_EQ(tasks.length, qint64(tasks.tasks.size()));
    ASSERT_GE(tasks.tasks.size(), 4u);
    // Gives an empty task when the name is not found, so the end iterator is not dereferenced.
    const auto named = [&](const ProjectTaskResponse& response, const QString& name) {
        const auto it = std::find_if(response.tasks.begin(), response.tasks.end(), [&](const ProjectTask& t) { return t.name == name; });
        return it == response.tasks.end() ? ProjectTask{} : *it;
    };
    const ProjectTask survey = named(tasks, QStringLiteral("Prepare the household survey"));
    EXPECT_EQ(survey.priority, "1");
    ASSERT_EQ(survey.subTasks.size(), 3u);
    // Sub-tasks come in a short form: no description, no deadline and no sub-tasks of their own.
    for (const ProjectTask& subTask : survey.subTasks) {
        EXPECT_TRUE(subTask.description.isEmpty());
        EXPECT_TRUE(subTask.deadline.isEmpty());
        EXPECT_TRUE(subTask.subTasks.empty());
    }

    // A task written now comes first.
    const qint64 vehicle = named(tasks, QStringLiteral("Rent a survey vehicle")).id;
    // Makes the coming write later than the earlier ones, as the order goes by the time of
    // writing.
    bed.standin.advanceClock(5);
    ASSERT_NO_THROW(await(remote->updateTask(vehicle, {{"priority", "1"}})));
    EXPECT_EQ(await(remote->getTasks(boardOf(milestone.id))).tasks.front().id, vehicle);

    // A task without a deadline reads with none.
    const ProjectMilestone last = serverProject().milestones[2];
    EXPECT_EQ(named(await(remote->getTasks(boardOf(last.id))), QStringLiteral("Write the acknowledgements")).deadline, QString());
}

TEST_F(ProjectRemote, PapersComeAllAtOnceOrByPage)
{
    const qint64 project = serverProject().id;
    // The last two arguments are page size and page number. With size 0 the page number has no
    // effect: page 3 is asked for and the five papers still come.
    const auto all = await(remote->getArticles(papersOf(project), 0, 3));
    EXPECT_EQ(all.length, 5);
    ASSERT_EQ(all.articles.size(), 5u);
    EXPECT_EQ(all.articles[0].title, "Mobile money and the savings of rural households");

    // Pages count from 0, so size 2 and page 1 skip two papers and start at the third,
    // all.articles[2]. The length stays 5, as it is the total and not the size of the page.
    const auto second = await(remote->getArticles(papersOf(project), 2, 1));
    EXPECT_EQ(second.length, 5);
    ASSERT_EQ(second.articles.size(), 2u);
    EXPECT_EQ(second.articles[0].id, all.articles[2].id);
}

TEST_F(ProjectRemote, EveryWriteIsStoredOnTheServer)
{
    const Project project = serverProject();
    const qint64 milestone = project.milestones[1].id;

    // One key is sent; the supervisor check below shows that the others keep their stored values.
    ASSERT_NO_THROW(await(remote->updateProject(project.id, {{"name", "Mobile money and savings"}})));
    EXPECT_EQ(serverProject().name, "Mobile money and savings");
    EXPECT_EQ(serverProject().supervisor, project.supervisor) << "only the keys sent change";

    // There is no date_deadline key at all, which is how a task without a deadline is sent.
    const Json task = {{"title", "Book the hall"}, {"description", "For the focus groups"}, {"priority", "0"},
                       {"sub_tasks", {"Call the chief"}}, {"milestone_id", milestone}, {"name", "Book the hall"}};
    ASSERT_NO_THROW(await(remote->createTask(task)));
    const auto tasks = await(remote->getTasks(boardOf(milestone))).tasks;
    const auto created = std::find_if(tasks.begin(), tasks.end(), [](const ProjectTask& t) { return t.name == "Book the hall"; });
    ASSERT_NE(created, tasks.end());
    EXPECT_EQ(created->deadline, QString()) << "a task sent without a deadline has none";
    ASSERT_EQ(created->subTasks.size(), 1u);

    // The sub-task has its own id and is updated by the same call as a task.
    ASSERT_NO_THROW(await(remote->updateTask(created->subTasks[0].id, {{"state", "1_done"}})));
    const auto updated = await(remote->getTasks(boardOf(milestone))).tasks;
    // Looked up again by id in the new answer, because the earlier iterator points into the old
    // list and the order may have changed.
    const auto again = std::find_if(updated.begin(), updated.end(), [&](const ProjectTask& t) { return t.id == created->id; });
    ASSERT_NE(again, updated.end());
    EXPECT_TRUE(again->subTasks[0].isClosed);

    // The second milestone is the one that can be marked as done; the refusal test below uses the
    // first and the third.
    ASSERT_NO_THROW(await(remote->markMilestoneComplete(milestone)));
    EXPECT_TRUE(serverProject().milestones[1].isReached);
}

TEST_F(ProjectRemote, AWriteTheServerRefusesOrDeclinesFails)
{
    const Project project = serverProject();
    const auto [theirProject, theirMilestone] = otherProjectAndMilestone();
    // The bounds-checked at() throws on an empty board, so the state case cannot run against a
    // task that does not exist.
    const qint64 task = await(remote->getTasks(boardOf(project.milestones[1].id))).tasks.at(0).id;
    struct Case {
        const char* what;
        // Wrapped in a function so that each request starts when its turn comes in the loop, not
        // while the table is being built.
        std::function<QCoro::Task<>()> write;
        Failure expected;
    };
    // The ownership cases expect AccessDenied, the broken rules ServerRefusal. An empty message
    // means that the refusal must reach the client without a text, as for the two milestones.
    const Case cases[] = {
        {"a project without a title", [&] { return remote->createProject(newProject("  ")); },
         {FailureKind::ServerRefusal, "The project needs a title."}},
        {"another person's project", [&] { return remote->updateProject(theirProject, {{"name", "Mine now"}}); },
         {FailureKind::AccessDenied, "Access Denied"}},
        {"a task under another person's milestone",
         [&] { return remote->createTask({{"name", "Sneak in"}, {"milestone_id", theirMilestone}, {"sub_tasks", {"x"}}}); },
         {FailureKind::AccessDenied, "Access Denied"}},
        {"a task state the server does not know", [&] { return remote->updateTask(task, {{"state", "done"}}); },
         {FailureKind::ServerRefusal, "Unknown task state."}},
        {"a milestone that cannot be completed yet", [&] { return remote->markMilestoneComplete(project.milestones[2].id); },
         {FailureKind::ServerRefusal, QString()}},
        {"a milestone already reached", [&] { return remote->markMilestoneComplete(project.milestones[0].id); },
         {FailureKind::ServerRefusal, QString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Failure failure = failureOf(c.write());
        EXPECT_EQ(failure.kind, c.expected.kind) << describe(failure).toStdString();
        // The wording is compared for refusals; for denied access the kind decides.
        if (c.expected.kind == FailureKind::ServerRefusal) {
            EXPECT_EQ(failure.message, c.expected.message);
        }
    }
    // The refused writes must leave no trace: the milestone is still open and the other person's
    // project keeps its name.
    EXPECT_EQ(serverProject().milestones[2].isReached, false);
    EXPECT_EQ(await(remote->getProject(otherPartnerId())), std::nullopt);
    EXPECT_EQ(records().find("project.project", theirProject)->at("name"), "Another person's project");
}

TEST_F(ProjectRemote, AServerInTroubleOrOutOfReachFailsTheCall)
{
    // The server is up but fails this one call, which counts as a refusal. Once it is stopped
    // below, both a read and a write fail as Network instead.
    bed.standin.server().routes().failNext("project/task-update", 1);
    EXPECT_EQ(failureOf(remote->updateTask(1, {{"state", "1_done"}})).kind, FailureKind::ServerRefusal);
    bed.standin.stop();
    EXPECT_EQ(failureOf(remote->getProject(partnerId)).kind, FailureKind::Network);
    EXPECT_EQ(failureOf(remote->createTask({{"name", "Offline"}})).kind, FailureKind::Network);
    // Leaves the fixture with a running server again.
    bed.standin.start();
}

TEST_F(ProjectRemote, WritesSendTheirParamsAsTheServerExpectsThem)
{
    // The one reply used for the writes below: code 200 and a true verdict. With the answer fixed,
    // only what was sent can make a case fail.
    const Json stored = {{"jsonrpc", "2.0"}, {"id", nullptr}, {"result", {{"responseCode", 200}, {"data", {{"data", true}}}}}};
    struct Case {
        const char* route;
        std::function<QCoro::Task<>()> write;
        Json params;
    };
    const Json data = {{"name", "Renamed"}};
    // The ids 4, 42 and 7 need not exist, since the recorded route answers with the fixed reply.
    // Creations carry data alone, updates id and data, and completing a milestone only the id.
    const Case cases[] = {
        {"project/project-create", [&] { return remote->createProject(data); }, {{"data", data}}},
        {"project/project-update", [&] { return remote->updateProject(4, data); }, {{"id", 4}, {"data", data}}},
        {"project/task-create", [&] { return remote->createTask(data); }, {{"data", data}}},
        {"project/task-update", [&] { return remote->updateTask(42, {{"state", "1_done"}}); },
         {{"id", 42}, {"data", {{"state", "1_done"}}}}},
        {"project/mark-milestone-complete", [&] { return remote->markMilestoneComplete(7); }, {{"id", 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        // Each case gets its own log, so a size of 1 means that the write made one request and did
        // not repeat it.
        const auto received = bed.recordRoute(QString::fromLatin1(c.route), stored);
        ASSERT_NO_THROW(await(c.write()));
        ASSERT_EQ(received->size(), 1u);
        const Json body = Json::parse(received->front().body.toStdString());
        EXPECT_EQ(body["params"], c.params);
        EXPECT_EQ(body["params"].dump(), c.params.dump()) << "the keys in this order";
    }
}

// Answers a careful client must not take for a success, one per fresh server.
struct BadAnswer {
    // More than a label: the test's name is built from it, and for reads its wording also selects
    // the call to make.
    const char* what;
    const char* route;
    Json reply;
    FailureKind kind;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadAnswer. Without it a failing case would print the struct's raw bytes.
void PrintTo(const BadAnswer& bad, std::ostream* out)
{
    *out << '"' << bad.what << "\" on " << bad.route;
}

// Takes the signed-in client and helpers from ProjectRemote and adds the parameter, which
// GetParam() returns in the test.
class ProjectBadAnswer : public ProjectRemote, public ::testing::WithParamInterface<BadAnswer> {};

// Wraps data in the envelope of a successful call, so a case built with it is wrong only in the
// data itself.
Json success(Json data)
{
    return {{"jsonrpc", "2.0"}, {"id", nullptr}, {"result", {{"responseCode", 200}, {"data", std::move(data)}}}};
}

Json page(Json records)
{
    // Braced lists are evaluated from left to right, so the size is taken before the records are
    // moved away. As arguments of an ordinary function call the two would have no such order.
    return success({{"length", records.size()}, {"records", std::move(records)}});
}

TEST_P(ProjectBadAnswer, IsAFailureWithItsKind)
{
    const BadAnswer& bad = GetParam();
    bed.recordRoute(QString::fromLatin1(bad.route), bad.reply);
    Failure failure;
    // The three reads share this route, so the route alone cannot tell which one a case is about;
    // the other cases are writes.
    if (QLatin1String(bad.route) == QLatin1String("dataset/call_kw")) {
        const QString what = QString::fromLatin1(bad.what);
        // The words are tried in this order: "task", then "paper", and otherwise the project is
        // read. The text of a new case must therefore contain the right word, and a project case
        // must contain neither. The ids passed do not matter, because the reply is fixed.
        failure = what.contains(QStringLiteral("task")) ? failureOf(remote->getTasks(boardOf(5)))
                  : what.contains(QStringLiteral("paper")) ? failureOf(remote->getArticles(papersOf(1), 0, 0))
                                                             : failureOf(remote->getProject(partnerId));
    } else {
        // One write stands for the others here; the route of these cases is the one updateProject
        // calls.
        failure = failureOf(remote->updateProject(1, {{"name", "Renamed"}}));
    }
    EXPECT_EQ(failure.kind, bad.kind) << describe(failure).toStdString();
}

// The expected kinds draw a line between an answer that says no and one that makes no sense. A
// false verdict or code 400 is a ServerRefusal, while "yes" in place of a boolean, a missing
// verdict, a missing total or a record without a required field is an UnreadableReply.
INSTANTIATE_TEST_SUITE_P(
    Project, ProjectBadAnswer,
    ::testing::Values(
        BadAnswer{"a project without its milestone list", "dataset/call_kw", page({{{"id", 1}, {"name", "x"}, {"objective_ids", Json::array()}, {"question_ids", Json::array()}}}), FailureKind::UnreadableReply},
        BadAnswer{"a project whose milestone has no name", "dataset/call_kw",
                  page({{{"id", 1}, {"milestone_ids", {{{"id", 5}, {"is_reached", false}}}}, {"objective_ids", Json::array()}, {"question_ids", Json::array()}}}),
                  FailureKind::UnreadableReply},
        BadAnswer{"a project search whose records are not a list", "dataset/call_kw", success({{"length", 1}, {"records", "many"}}),
                  FailureKind::UnreadableReply},
        BadAnswer{"a task whose priority is false", "dataset/call_kw",
                  page({{{"id", 9}, {"name", "Pilot"}, {"priority", false}}}), FailureKind::UnreadableReply},
        BadAnswer{"a task list without its total", "dataset/call_kw", success({{"records", Json::array()}}), FailureKind::UnreadableReply},
        BadAnswer{"a paper without a title", "dataset/call_kw", page({{{"id", 3}, {"url", "https://papers.example/3"}}}),
                  FailureKind::UnreadableReply},
        BadAnswer{"a write answered false", "project/project-update", success({{"data", false}}), FailureKind::ServerRefusal},
        BadAnswer{"a write answered with something else", "project/project-update", success({{"data", "yes"}}), FailureKind::UnreadableReply},
        BadAnswer{"a write answered without a verdict", "project/project-update", success(Json::array()), FailureKind::UnreadableReply},
        BadAnswer{"a write answered with code 400", "project/project-update",
                  {{"jsonrpc", "2.0"}, {"result", {{"responseCode", 400}, {"message", "Bad request"}}}}, FailureKind::ServerRefusal}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so the rest is
        // dropped: "a write answered false" becomes "awriteansweredfalse". The names must be
        // unique, so two descriptions may not differ in spaces or punctuation alone.
        std::string name;
        for (const char* c = info.param.what; *c; ++c) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (std::isalnum(static_cast<unsigned char>(*c))) {
                name += *c;
            }
        }
        return name;
    });

} // namespace
} // namespace velmora::test
