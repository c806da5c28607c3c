// The project routes over plain HTTP and the bus, as the application reaches them: creating and
// updating the person's own project, its tasks and milestones, and nobody else's.

#include "auth_test_support.h"
#include "bus_client.h"
#include "client_field_lists.h"
#include "records/record_store.h"

#include <QDate>

#include <set>

namespace velmora::test {
namespace {

// Signs in two people and keeps a session token for each, so the token handed to a call decides
// who is asking. The tests write through the project routes and read the result back with the
// record search, which means they judge what a client would see and not the store itself. Amara
// comes with a seeded project, while Louis has none until a test creates one for him. Tests that
// check announcements connect a bus client before they write, then wait for its frames to arrive.
class ProjectRoutes : public AuthTest {
protected:
    ProjectRoutes()
    {
        amara = signInDemo();
        louis = signIn(standin::unverifiedDemoAccount().email, standin::unverifiedDemoAccount().password);
    }

    // Ids are looked up from the session and not written into the tests, so they keep working when
    // the seeded records get other ids. A payload without a numeric partner id throws here and
    // fails the test.
    std::int64_t partnerOf(const std::string& token) { return payloadOf(token)["partner"]["id"].get<std::int64_t>(); }

    // Both the records and the total length are in the answer, and callers pick the one they need.
    // The limit of 0 must not cut the list short, because tests count the records they get back;
    // ordering by id keeps that list stable between two reads.
    Json search(const std::string& token, const std::string& model, const Json& domain, const Json& specification)
    {
        const Json kwargs = {{"domain", domain}, {"offset", 0}, {"order", "id asc"}, {"limit", 0},
                             {"context", {{"lang", "en_US"}}}, {"specification", specification}};
        return dataOf(call("dataset/call_kw", {{"args", Json::array()}, {"model", model}, {"method", "web_search_read"},
                                               {"kwargs", kwargs}},
                           token));
    }

    // The person's newest project as the client reads it; null when they have none.
    Json projectOf(const std::string& token)
    {
        // With a limit of 1 the order decides which project is seen: it is the one written last,
        // not the one created last. If a person had two projects, updating the older one would
        // bring it back here.
        const Json kwargs = {{"domain", {{"partner_id", "=", partnerOf(token)}}}, {"offset", 0}, {"order", "write_date desc"},
                             {"limit", 1}, {"context", {{"lang", "en_US"}}}, {"specification", client::project()}};
        const Json found = dataOf(call("dataset/call_kw", {{"args", Json::array()}, {"model", "project.project"},
                                                           {"method", "web_search_read"}, {"kwargs", kwargs}},
                                       token));
        return found["records"].empty() ? Json() : found["records"][0];
    }

    // The condition on parent_id keeps sub-tasks out of the list, so its size counts top-level
    // tasks only. Sub-tasks are reached through the child_ids of their parent.
    Json tasksOf(const std::string& token, std::int64_t milestone)
    {
        return search(token, "project.task", {{"parent_id", "=", false}, {"milestone_id", "=", milestone}}, client::projectTasks())["records"];
    }

    // A body the server accepts as it stands. The refusal test spoils one key of it at a time, so
    // if this body became invalid itself, each of those cases would pass for the wrong reason.
    static Json newProject()
    {
        // The JSON library turns a braced list into an object only when each item is a pair that
        // starts with a string. The outer list therefore becomes a map, while the two dates of the
        // timeline stay an array of two texts.
        return {{"type", "phd_thesis"},
                {"name", "Soil carbon under agroforestry"},
                {"description", "How much carbon do shaded coffee farms keep in their soil?"},
                {"objectives", {"Measure soil carbon on twenty farms", "Compare shaded and open plots"}},
                {"questions", {"Do shade trees raise soil carbon?"}},
                {"supervisor", nullptr},
                {"timeline", {"2026-01-05", "2026-12-18"}}};
    }

    // Louis, who starts without a project, gets the one above; returns its record.
    Json louisProject()
    {
        // This has to be EXPECT, since GoogleTest's fatal assertions cannot be used in a function
        // that returns a value. After a refused creation the helper still returns, and the caller
        // then gets null instead of a record.
        EXPECT_EQ(dataOf(call("project/project-create", {{"data", newProject()}}, louis)), Json({{"data", true}}));
        return projectOf(louis);
    }

    // Returns a copy of the first hit, or null when nothing matches, which lets a test compare
    // with Json() to prove absence. The key must be present in the records, because a const lookup
    // of a missing key is not allowed by the JSON library.
    static Json firstMatching(const Json& records, const std::string& key, const Json& value)
    {
        for (const auto& record : records) {
            if (record[key] == value) {
                return record;
            }
        }
        return Json();
    }

    std::string amara;
    std::string louis;
};

// The same body goes to all five routes although it does not fit each of them, for example the one
// that completes a milestone. Expecting one identical answer means the session has to be judged
// before the body is.
TEST_F(ProjectRoutes, EveryProjectRouteNeedsASession)
{
    for (const char* route : {"project/project-create", "project/project-update", "project/task-create", "project/task-update",
                              "project/mark-milestone-complete"}) {
        SCOPED_TRACE(route);
        EXPECT_EQ(errorOf(call(route, {{"id", 1}, {"data", newProject()}})), "Session Expired");
    }
}

TEST_F(ProjectRoutes, ACreatedProjectBelongsToTheCallerWithAPlanOverItsTimeline)
{
    BusClient louisBus(standin.baseUrl(), louis);
    BusClient amaraBus(standin.baseUrl(), amara);
    // Both connections must stand before the project is created; a notification sent earlier could
    // be missed, and the waits below would then run out.
    ASSERT_TRUE(louisBus.waitConnected() && amaraBus.waitConnected());

    const Json project = louisProject();
    ASSERT_TRUE(project.is_object());
    EXPECT_EQ(project["name"], "Soil carbon under agroforestry");
    EXPECT_EQ(project["type"], "phd_thesis");
    EXPECT_EQ(project["supervisor"], false);
    EXPECT_EQ(project["date_start"], "2026-01-05");
    EXPECT_EQ(project["date"], "2026-12-18");
    ASSERT_EQ(project["objective_ids"].size(), 2u);
    EXPECT_EQ(project["objective_ids"][1]["name"], "Compare shaded and open plots");
    EXPECT_EQ(project["question_ids"][0]["name"], "Do shade trees raise soil carbon?");

    // The plan must cover the timeline without gaps: the first milestone starts on the project's
    // first day, each later one starts on the day the previous one ends, and the last ends on the
    // project's last day.
    const Json& milestones = project["milestone_ids"];
    ASSERT_EQ(milestones.size(), 4u);
    EXPECT_EQ(milestones.front()["start_date"], "2026-01-05");
    EXPECT_EQ(milestones.back()["end_date"], "2026-12-18");
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(milestones[i]["is_reached"], false);
        EXPECT_EQ(milestones[i]["can_be_marked_as_done"], i == 0) << "only the first open milestone can be completed";
        if (i > 0) {
            EXPECT_EQ(milestones[i]["start_date"], milestones[i - 1]["end_date"]);
        }
    }

    ASSERT_TRUE(waitUntil([&] { return !louisBus.frames.empty(); }));
    // A frame is an array of notifications, so this takes the first notification of the first
    // frame. Creating the project must be the first thing Louis hears of.
    EXPECT_EQ(louisBus.frames.front()[0]["message"],
              Json({{"type", "project.project/create"}, {"payload", {{"id", project["id"]}}}}));
    // What went to Louis's bus did not go to Amara's.
    standin.pushNotification(partnerOf(amara), "marker", Json::object());
    // Silence cannot be waited for, so the marker, pushed after the creation, sets the limit. Had
    // the creation reached Amara too, it would stand in front of the marker and the next check
    // would fail.
    ASSERT_TRUE(waitUntil([&] { return !amaraBus.frames.empty(); }));
    EXPECT_EQ(amaraBus.frames.front()[0]["message"]["type"], "marker");
}

TEST_F(ProjectRoutes, ACreationTheServerRefusesStoresNothing)
{
    struct Case {
        const char* what;
        const char* key;
        Json value;
    };
    // Each row breaks one rule only. February 30 has the right shape but is no day of the
    // calendar, and the single date is still an array, so it fails by its length and not by its
    // type.
    const Case cases[] = {
        {"an empty title", "name", ""},
        {"a blank title", "name", "   "},
        {"no title", "name", nullptr},
        {"an unknown type", "type", "novel"},
        {"one date only", "timeline", {"2026-01-05"}},
        {"an end before the start", "timeline", {"2026-05-01", "2026-01-05"}},
        {"a date that is not one", "timeline", {"2026-02-30", "2026-05-01"}},
        {"a blank objective", "objectives", {"Measure soil carbon", "  "}},
        {"a question that is not a text", "questions", {42}},
        {"an owner chosen by the client", "partner_id", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps the faults from adding up. The assignment below
        // replaces a key, or adds it in the case of partner_id, which the valid body lacks.
        Json data = newProject();
        data[c.key] = c.value;
        EXPECT_FALSE(errorOf(call("project/project-create", {{"data", data}}, louis)).empty());
    }
    EXPECT_FALSE(errorOf(call("project/project-create", {{"data", "not a map"}}, louis)).empty());
    // Louis began without a project, so null here shows that none of the refused calls, the ten
    // cases and the plain text, left a record behind.
    EXPECT_TRUE(projectOf(louis).is_null());
}

TEST_F(ProjectRoutes, AnUpdateChangesOnlyTheKeysSentAndIsAnnouncedToTheOwner)
{
    const Json before = projectOf(amara);
    ASSERT_TRUE(before.is_object());
    BusClient amaraBus(standin.baseUrl(), amara);
    ASSERT_TRUE(amaraBus.waitConnected());

    // The row that starts with 5 empties the list and the two that start with 0 each add an
    // objective. The result is therefore two objectives, however many there were before.
    const Json data = {{"name", "Mobile money and savings"},
                       {"objective_ids", {{5, 0, 0}, {0, 0, {{"name", "Measure savings"}}}, {0, 0, {{"name", "Compare regions"}}}}}};
    EXPECT_EQ(dataOf(call("project/project-update", {{"id", before["id"]}, {"data", data}}, amara)), Json({{"data", true}}));

    const Json after = projectOf(amara);
    EXPECT_EQ(after["name"], "Mobile money and savings");
    EXPECT_EQ(after["description"], before["description"]);
    EXPECT_EQ(after["supervisor"], before["supervisor"]);
    EXPECT_EQ(after["question_ids"], before["question_ids"]);
    ASSERT_EQ(after["objective_ids"].size(), 2u);
    EXPECT_EQ(after["objective_ids"][0]["name"], "Measure savings");

    // Unlike the creation test, this searches all notifications in all frames, because the
    // announcement need not come first. The condition is evaluated again until it holds or the
    // wait gives up.
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& frame : amaraBus.frames) {
            for (const auto& notification : frame) {
                if (notification["message"] == Json({{"type", "project.project/write"}, {"payload", {{"id", before["id"]}}}})) {
                    return true;
                }
            }
        }
        return false;
    }));
}

TEST_F(ProjectRoutes, AnUpdateTheServerRefusesChangesNothing)
{
    const Json project = projectOf(amara);
    const Json otherProject = louisProject();
    const std::int64_t otherObjective = otherProject["objective_ids"][0]["id"];
    struct Case {
        const char* what;
        Json id;
        Json data;
        // Null means that some refusal is required but its wording is left open.
        const char* error;
    };
    // A project that does not exist gets the same answer as somebody else's, so the reply does not
    // tell a caller which ids are in use.
    const Case cases[] = {
        {"another person's project", otherProject["id"], {{"name", "Taken over"}}, "Access Denied"},
        {"a project that does not exist", 99999, {{"name", "Nobody's"}}, "Access Denied"},
        {"a blank title", project["id"], {{"name", " "}}, "The project needs a title."},
        {"a blank objective row", project["id"], {{"objective_ids", {{5, 0, 0}, {0, 0, {{"name", ""}}}}}}, "An objective cannot be empty."},
        {"another person's objective", project["id"], {{"objective_ids", {{2, otherObjective, 0}}}}, "Access Denied"},
        {"a new owner", project["id"], {{"partner_id", partnerOf(louis)}}, nullptr},
        {"nothing", project["id"], Json::object(), "Nothing to update."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = errorOf(call("project/project-update", {{"id", c.id}, {"data", c.data}}, amara));
        if (c.error) {
            EXPECT_EQ(error, c.error);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    EXPECT_EQ(projectOf(amara)["name"], project["name"]);
    // The blank objective case begins with a row that clears the list. If the server applied rows
    // one by one and stopped at the bad one, the objectives would be gone, and this comparison
    // would show it.
    EXPECT_EQ(projectOf(amara)["objective_ids"], project["objective_ids"]);
    // Read as Louis, since the case with his objective could have removed it from his project
    // without any trace in Amara's.
    EXPECT_EQ(projectOf(louis)["objective_ids"], otherProject["objective_ids"]);
}

TEST_F(ProjectRoutes, ACreatedTaskLandsUnderTheMilestoneWithItsSubTasksAndWithoutADeadline)
{
    // A copy taken before the task is created, so its count can serve as the starting value for
    // the comparison further down.
    const Json milestone = projectOf(amara)["milestone_ids"][1];
    const std::size_t tasksBefore = tasksOf(amara, milestone["id"]).size();
    BusClient amaraBus(standin.baseUrl(), amara);
    ASSERT_TRUE(amaraBus.waitConnected());

    const Json data = {{"title", "Book the community hall"}, {"description", "For the focus groups"}, {"priority", "1"},
                       {"sub_tasks", {"Call the chief", "Pay the deposit"}}, {"milestone_id", milestone["id"]},
                       {"name", "Book the community hall"}};
    EXPECT_EQ(dataOf(call("project/task-create", {{"data", data}}, amara)), Json({{"data", true}}));

    const Json tasks = tasksOf(amara, milestone["id"]);
    ASSERT_EQ(tasks.size(), tasksBefore + 1);
    const Json task = firstMatching(tasks, "name", "Book the community hall");
    ASSERT_TRUE(task.is_object());
    EXPECT_EQ(task["date_deadline"], false);
    EXPECT_EQ(task["priority"], "1");
    EXPECT_EQ(task["state"], "01_in_progress");
    EXPECT_EQ(task["is_closed"], false);
    ASSERT_EQ(task["child_ids"].size(), 2u);
    for (const char* name : {"Call the chief", "Pay the deposit"}) {
        EXPECT_EQ(firstMatching(task["child_ids"], "name", name)["state"], "01_in_progress") << name;
    }
    // The new task brings two sub-tasks, yet the count may rise by one only: sub-tasks are not
    // counted as ongoing tasks of the milestone.
    EXPECT_EQ(projectOf(amara)["milestone_ids"][1]["ongoing_task_count"], milestone["ongoing_task_count"].get<int>() + 1);

    // The project's counts changed: its owner hears of it.
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& frame : amaraBus.frames) {
            for (const auto& notification : frame) {
                if (notification["message"]["type"] == "project.project/write") {
                    return true;
                }
            }
        }
        return false;
    }));
}

TEST_F(ProjectRoutes, ATaskTheServerRefusesIsNotCreated)
{
    const std::int64_t mine = projectOf(amara)["milestone_ids"][1]["id"];
    const std::int64_t theirs = louisProject()["milestone_ids"][0]["id"];
    // Acceptable when Amara sends it, so each case below is refused for its one changed key.
    const Json valid = {{"name", "Book the hall"}, {"description", ""}, {"date_deadline", "2026-03-01"}, {"priority", "0"},
                        {"sub_tasks", {"Call"}}, {"milestone_id", mine}};
    struct Case {
        const char* what;
        const char* key;
        Json value;
    };
    const Case cases[] = {
        {"another person's milestone", "milestone_id", theirs},
        {"no milestone", "milestone_id", nullptr},
        {"a blank title", "name", "  "},
        {"an unknown priority", "priority", "2"},
        {"a deadline that is not a date", "date_deadline", "March 1"},
        {"a blank sub-task", "sub_tasks", {"Call", ""}},
        {"a state chosen by the client", "state", "1_done"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json data = valid;
        data[c.key] = c.value;
        EXPECT_FALSE(errorOf(call("project/task-create", {{"data", data}}, amara)).empty());
    }
    // The unspoiled body is refused as well when Louis sends it, because the milestone in it is
    // Amara's.
    EXPECT_EQ(errorOf(call("project/task-create", {{"data", valid}}, louis)), "Access Denied");
    EXPECT_EQ(firstMatching(tasksOf(amara, mine), "name", "Book the hall"), Json());
    // The case with his milestone was sent by Amara, so a task stored by mistake would turn up
    // under Louis's milestone and has to be looked for there.
    EXPECT_EQ(tasksOf(louis, theirs).size(), 0u);
}

TEST_F(ProjectRoutes, ATaskUpdateChangesTheCallersOwnTaskOnly)
{
    const std::int64_t milestone = projectOf(amara)["milestone_ids"][1]["id"];
    const Json survey = firstMatching(tasksOf(amara, milestone), "name", "Prepare the household survey");
    const Json pilot = firstMatching(survey["child_ids"], "name", "Pilot with ten households");
    ASSERT_TRUE(pilot.is_object());

    EXPECT_EQ(dataOf(call("project/task-update", {{"id", pilot["id"]}, {"data", {{"state", "1_done"}}}}, amara)),
              Json({{"data", true}}));
    // The pilot is a sub-task and does not appear in the task list itself, so it is read again
    // through its parent's child_ids. Only the state was sent; is_closed has to follow from it.
    const Json updated = firstMatching(firstMatching(tasksOf(amara, milestone), "name", "Prepare the household survey")["child_ids"],
                                       "id", pilot["id"]);
    EXPECT_EQ(updated["state"], "1_done");
    EXPECT_EQ(updated["is_closed"], true);

    EXPECT_EQ(errorOf(call("project/task-update", {{"id", pilot["id"]}, {"data", {{"state", "01_in_progress"}}}}, louis)),
              "Access Denied");
    EXPECT_EQ(errorOf(call("project/task-update", {{"id", pilot["id"]}, {"data", {{"state", "04_waiting_normal"}}}}, amara)),
              "Unknown task state.");
    EXPECT_FALSE(errorOf(call("project/task-update", {{"id", pilot["id"]}, {"data", {{"project_id", 1}}}}, amara)).empty());
    // Louis tried to set the task back to in progress. Reading it once more after the three
    // refused updates shows that it is still done.
    const Json after = firstMatching(firstMatching(tasksOf(amara, milestone), "name", "Prepare the household survey")["child_ids"],
                                     "id", pilot["id"]);
    EXPECT_EQ(after["state"], "1_done");
}

TEST_F(ProjectRoutes, AMilestoneIsCompletedInPlanOrderAndClosesItsOpenTasks)
{
    const Json milestones = projectOf(amara)["milestone_ids"];
    ASSERT_EQ(milestones.size(), 3u);
    // These refer into the copy read at the start, so they keep describing the plan as it was
    // before any call.
    const Json& reached = milestones[0];
    const Json& current = milestones[1];
    const Json& later = milestones[2];
    ASSERT_EQ(reached["is_reached"], true);
    EXPECT_EQ(current["can_be_marked_as_done"], true);
    EXPECT_EQ(later["can_be_marked_as_done"], false);

    // Declined, not refused: false, and nothing changes.
    for (const Json& milestone : {later, reached}) {
        SCOPED_TRACE(milestone["name"].get<std::string>());
        EXPECT_EQ(dataOf(call("project/mark-milestone-complete", {{"id", milestone["id"]}}, amara)), Json({{"data", false}}));
    }
    EXPECT_EQ(projectOf(amara)["milestone_ids"], milestones);

    // Louis has to try before Amara completes the milestone. Afterwards it would be reached
    // already, and the refusal would no longer concern one that is open for completion.
    EXPECT_EQ(errorOf(call("project/mark-milestone-complete", {{"id", current["id"]}}, louis)), "Access Denied");
    EXPECT_EQ(dataOf(call("project/mark-milestone-complete", {{"id", current["id"]}}, amara)), Json({{"data", true}}));

    const Json after = projectOf(amara)["milestone_ids"];
    EXPECT_EQ(after[1]["is_reached"], true);
    EXPECT_EQ(after[1]["ongoing_task_count"], 0);
    EXPECT_EQ(after[2]["can_be_marked_as_done"], true);
    for (const auto& task : tasksOf(amara, current["id"])) {
        SCOPED_TRACE(task["name"].get<std::string>());
        EXPECT_EQ(task["is_closed"], true);
        for (const auto& subTask : task["child_ids"]) {
            EXPECT_EQ(subTask["is_closed"], true);
        }
    }
    // Cancelled counts as closed, so this task passes the loop above too. Its state must be
    // checked separately to see that completing the milestone did not turn it into done.
    const Json vehicle = firstMatching(tasksOf(amara, current["id"]), "name", "Rent a survey vehicle");
    EXPECT_EQ(vehicle["state"], "1_canceled") << "a cancelled task stays cancelled";
}

TEST_F(ProjectRoutes, TheDemoProjectIsAThesisWithTasksInEveryState)
{
    const Json project = projectOf(amara);
    EXPECT_EQ(project["type"], "master_thesis");
    const QDate first = QDate::fromString(QString::fromStdString(project["milestone_ids"].front()["start_date"].get<std::string>()), Qt::ISODate);
    const QDate last = QDate::fromString(QString::fromStdString(project["milestone_ids"].back()["end_date"].get<std::string>()), Qt::ISODate);
    // A date that fails to parse makes daysTo return 0, so malformed dates fail this check as
    // well.
    EXPECT_GT(first.daysTo(last), 180) << "milestones over several months";

    std::set<std::string> states;
    int subTasks = 0;
    int undated = 0;
    for (const auto& milestone : project["milestone_ids"]) {
        for (const auto& task : tasksOf(amara, milestone["id"])) {
            states.insert(task["state"].get<std::string>());
            undated += task["date_deadline"] == false ? 1 : 0;
            for (const auto& subTask : task["child_ids"]) {
                states.insert(subTask["state"].get<std::string>());
                ++subTasks;
            }
        }
    }
    // Tasks and sub-tasks both feed the set, and the comparison is exact: a missing state fails
    // the test, and so does an additional one.
    EXPECT_EQ(states, (std::set<std::string>{"01_in_progress", "02_changes_requested", "03_approved", "1_done", "1_canceled"}));
    EXPECT_GE(subTasks, 3);
    EXPECT_GE(undated, 1);
    EXPECT_GE(search(amara, "project.article", {{"project_id", "=", project["id"]}}, client::projectArticles())["length"], 3);
}

} // namespace
} // namespace velmora::test
