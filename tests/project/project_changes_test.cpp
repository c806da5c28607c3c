// The maps the project screens send: only what changed, no blank rows, no deadline that was not chosen.

#include "features/project/domain/project_changes.h"

#include "project_testbed.h"

namespace velmora::test {
namespace {

// Checks the functions that turn form values into the JSON maps sent to the server. The first
// three tests call them on fixed data and compare the exact JSON, where an empty object means
// there is nothing to send. The last one passes such maps through the repository to the test
// server and reads the project and its tasks back. Its steps build on one another: the summary is
// made from the project as it reads after the objectives were stored.
Project sample()
{
    Project project;
    project.id = 4;
    project.name = QStringLiteral("Mobile money and savings");
    // The description is held as markup while the form hands over plain text, so an untouched form
    // can only compare equal once the tags are stripped.
    project.description = QStringLiteral("<p>How does <b>mobile money</b> change savings?</p>");
    project.objectives = {{1, QStringLiteral("Measure savings")}, {2, QStringLiteral("Compare regions")}};
    project.questions = {{3, QStringLiteral("Does adoption raise savings?")}};
    return project;
}

TEST(ProjectChanges, TheSummarySendsOnlyWhatChanged)
{
    // The same words as in sample() without the tags; this must count as unchanged.
    const QString plain = QStringLiteral("How does mobile money change savings?");
    struct Case {
        const char* what;
        QString name;
        QString description;
        Json expected;
    };
    const Case cases[] = {
        {"nothing, the stored markup read as plain text", sample().name, plain, Json::object()},
        {"the name only", QStringLiteral("Mobile money"), plain, {{"name", "Mobile money"}}},
        {"the description only", sample().name, QStringLiteral("Why?"), {{"description", "Why?"}}},
        {"both", QStringLiteral("Savings"), QStringLiteral("Why?"), {{"name", "Savings"}, {"description", "Why?"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(summaryChanges(sample(), c.name, c.description), c.expected);
    }
}

TEST(ProjectChanges, ListsLeaveBlankRowsOutAndReplaceTheStoredEntriesWhenTheRestDiffers)
{
    struct Case {
        const char* what;
        QStringList rows;
        Json expected;
    };
    // Opens each list that is sent, so the rows after it replace the stored entries instead of
    // adding to them.
    const Json clear = Json::array({5, 0, 0});
    // A row goes out without a stored id, even when its text is already stored: "Measure savings"
    // has id 1 in sample() and is still sent as a new entry.
    const auto create = [](const char* name) { return Json::array({0, 0, Json{{"name", name}}}); };
    // Blank rows are dropped before the comparison, so four rows with two blanks equal the two
    // stored ones and give an empty object. Order counts, and text that is sent keeps its outer
    // spaces, as " Map agents " shows. When only blanks remain, the clearing entry goes out alone
    // and empties the list.
    const Case cases[] = {
        {"the stored rows", {"Measure savings", "Compare regions"}, Json::object()},
        {"the stored rows and a blank one", {"Measure savings", "  ", "Compare regions", ""}, Json::object()},
        {"a changed row", {"Measure savings", "Compare districts"},
         {{"objective_ids", {clear, create("Measure savings"), create("Compare districts")}}}},
        {"a new row after a blank one", {"Measure savings", " ", "Compare regions", " Map agents "},
         {{"objective_ids", {clear, create("Measure savings"), create("Compare regions"), create(" Map agents ")}}}},
        {"only blank rows", {"", "   "}, {{"objective_ids", {clear}}}},
        {"the same rows in another order", {"Compare regions", "Measure savings"},
         {{"objective_ids", {clear, create("Compare regions"), create("Measure savings")}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(objectivesChanges(sample(), c.rows), c.expected);
    }
    EXPECT_EQ(questionsChanges(sample(), {"Does adoption raise savings?", " "}), Json::object());
    EXPECT_EQ(questionsChanges(sample(), {"Who adopts?"}), Json({{"question_ids", {clear, create("Who adopts?")}}}));
}

TEST(ProjectChanges, ANewTaskWithoutADeadlineIsSentWithoutOne)
{
    NewTask task{.title = QStringLiteral("Book the hall"),
                 .description = QStringLiteral("For the focus groups"),
                 .deadline = std::nullopt,
                 .priority = QStringLiteral("1"),
                 .subTasks = {QStringLiteral("Call the chief")},
                 .milestoneId = 12};
    // Comparing the dumped text makes the place of each key count along with its value. The title
    // is sent twice, as title and as name.
    EXPECT_EQ(newTaskData(task).dump(),
              Json({{"title", "Book the hall"}, {"description", "For the focus groups"}, {"priority", "1"},
                    {"sub_tasks", {"Call the chief"}}, {"milestone_id", 12}, {"name", "Book the hall"}})
                  .dump());
    // The date adds one key between description and priority, in ISO form: 5 March 2026 becomes
    // "2026-03-05".
    task.deadline = QDate(2026, 3, 5);
    EXPECT_EQ(newTaskData(task).dump(),
              Json({{"title", "Book the hall"}, {"description", "For the focus groups"}, {"date_deadline", "2026-03-05"},
                    {"priority", "1"}, {"sub_tasks", {"Call the chief"}}, {"milestone_id", 12}, {"name", "Book the hall"}})
                  .dump());
}

class ProjectChangesOnTheServer : public ProjectTest {};

TEST_F(ProjectChangesOnTheServer, TheServerTakesWhatTheFormsBuild)
{
    const Project project = serverProject();
    QStringList rows;
    for (const ProjectObjective& objective : project.objectives) {
        rows.append(objective.name);
    }
    // This row must vanish on the way, so the list grows by one and not by two.
    rows.append(QStringLiteral("   "));
    rows.append(QStringLiteral("Recommend policies for rural credit"));
    ASSERT_TRUE(await(repository->updateProject(project.id, objectivesChanges(project, rows))));
    const Project updated = serverProject();
    // Shows that the stored entries were replaced: had they stayed, the resent rows would appear
    // twice.
    ASSERT_EQ(updated.objectives.size(), project.objectives.size() + 1);
    EXPECT_EQ(updated.objectives.back().name, "Recommend policies for rural credit");

    // The name is passed back unchanged, so the description is the single key left to send.
    const Json summary = summaryChanges(updated, updated.name, QStringLiteral("Savings and credit in rural Kenya"));
    ASSERT_EQ(summary.size(), 1u);
    ASSERT_TRUE(await(repository->updateProject(project.id, summary)));
    EXPECT_EQ(serverProject().name, project.name);
    EXPECT_EQ(serverProject().description, "Savings and credit in rural Kenya");

    ASSERT_TRUE(await(repository->createTask(newTaskData({.title = QStringLiteral("Print the questionnaires"),
                                                           .description = QStringLiteral("Two hundred copies"),
                                                           .deadline = std::nullopt,
                                                           .subTasks = {QStringLiteral("Find a printer")},
                                                           .milestoneId = project.milestones[1].id}))));
    const auto tasks = await(remote->getTasks(boardOf(project.milestones[1].id))).tasks;
    const auto printed = std::find_if(tasks.begin(), tasks.end(), [](const ProjectTask& t) { return t.name == "Print the questionnaires"; });
    // Must stop the test here, since the next line dereferences the iterator.
    ASSERT_NE(printed, tasks.end());
    EXPECT_TRUE(printed->deadline.isEmpty());
}

} // namespace
} // namespace velmora::test
