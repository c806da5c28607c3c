// Paper actions as a raw client posts them to the stand-in, skipping every check a screen makes: the
// server refuses what the plan, the project or the selection does not allow (nothing stored, no point
// taken), and files the papers added to the project once each, announcing each new record.

#include "features/chat/data/source/remote/chat_remote_data_source_impl.h"

#include "discuss/assistant_answers.h"
#include "discuss/discussions.h"
#include "discuss/plan_change.h"
#include "records/record_store.h"

#include "async.h"
#include "chat_room_testbed.h"
#include "failures.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace velmora::test {
namespace {

class PaperActionsRemote : public ::testing::Test {
protected:
    standin::RecordStore& records() { return bed.standin.server().records(); }

    // Goes through the server's records and its bus, for the partner the testbed belongs to; the
    // tests call it before they take their snapshots.
    void setPlan(const std::string& plan) { standin::changePlan(records(), bed.standin.server().bus(), bed.partnerId, plan); }

    void dropProject()
    {
        for (const auto& owned : records().all("project.project")) {
            if (owned["partner_id"] == bed.partnerId) {
                records().unlink("project.project", {owned["id"].get<standin::RecordId>()});
            }
        }
    }

    // Returns the first project whose partner is this person, or nothing when there is none, as
    // after dropProject().
    std::optional<standin::RecordId> project()
    {
        for (const auto& owned : records().all("project.project")) {
            if (owned["partner_id"] == bed.partnerId) {
                return owned["id"].get<standin::RecordId>();
            }
        }
        return std::nullopt;
    }

    // The titles of the papers the person's project holds.
    std::multiset<std::string> projectPapers()
    {
        std::multiset<std::string> titles;
        // Looked up once, before the loop. Without a project the check on own fails first, so the
        // empty optional is not dereferenced and the result is an empty set.
        const auto own = project();
        for (const auto& article : records().all("project.article")) {
            if (own && article["project_id"] == *own) {
                titles.insert(article["title"].get<std::string>());
            }
        }
        return titles;
    }

    // Reads the balance of the person's active subscription; -1 says that no active one was found.
    double points()
    {
        for (const auto& subscription : records().all("research.subscription")) {
            if (subscription["partner_id"] == bed.partnerId && subscription["state"] == "active") {
                return subscription["remaining_points"].get<double>();
            }
        }
        return -1;
    }

    // Sends the message straight through the data source, with the action's name and ids as given,
    // so an unknown action or an empty selection reaches the server unfiltered.
    QCoro::Task<Json> post(const std::string& action, std::vector<qint64> ids)
    {
        const Json data{{"body", "A paper action"},
                        {"message_type", "comment"},
                        {"subtype_xmlid", "mail.mt_comment"},
                        {"action_type", action},
                        {"selected_article_ids", Json(std::move(ids))}};
        return remote.sendMessage(Json::array(), bed.botChannel(), Json::object(), data);
    }

    // The ids of the first papers of the English answer that cites at least `count`.
    static std::vector<qint64> citedPapers(std::size_t count)
    {
        // Answers are searched in their own order and the first with enough papers wins. If none
        // has enough the result is empty, so a caller checks the size before indexing.
        for (const standin::AssistantAnswer& answer : standin::assistantAnswers("en_US")) {
            if (answer.papers.size() >= count) {
                std::vector<qint64> ids;
                for (std::size_t i = 0; i < count; ++i) {
                    ids.push_back(standin::paperIdOf(answer, i, "en_US"));
                }
                return ids;
            }
        }
        return {};
    }

    // Consecutive ids from kFirstPaperId on: a count of 101 ends at kFirstPaperId + 100. They
    // serve to exceed a size limit, and nothing here checks that an answer cites them.
    static std::vector<qint64> manyPapers(int count)
    {
        std::vector<qint64> ids;
        for (int i = 0; i < count; ++i) {
            ids.push_back(standin::kFirstPaperId + i);
        }
        return ids;
    }

    ChatRoomTestbed bed;
    // Built from the testbed's service, so it has to stay declared after bed: members are
    // constructed in declaration order and destroyed in reverse.
    ChatRemoteDataSourceImpl remote{bed.service};
};

// One request the server must turn down, with the state it is sent in and a piece of the message
// expected back.
struct Refusal {
    const char* what;
    const char* plan;
    // False has the test remove the person's project before posting.
    bool project;
    const char* action;
    std::vector<qint64> papers;
    // Compared as a substring, so the rest of the server's sentence may change freely.
    const char* says;
};

void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << refusal.what;
}

// The fixture derives from plain ::testing::Test, so the parameter comes in through
// WithParamInterface rather than TestWithParam.
class PaperActionRefusals : public PaperActionsRemote, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PaperActionRefusals, AreTheServersAndCostNothing)
{
    const Refusal& refusal = GetParam();
    // Plan and project are set up before the counts are taken, so that the comparison at the end
    // covers the refused request alone.
    setPlan(refusal.plan);
    if (!refusal.project) {
        dropProject();
    }
    const qint64 channel = bed.botChannel();
    const int messagesBefore = bed.standin.server().discussions().messageCount(channel);
    const double pointsBefore = points();
    const auto papersBefore = projectPapers();

    const Failure failure = failureOf(post(refusal.action, refusal.papers));
    EXPECT_NE(failure.message.indexOf(QLatin1String(refusal.says)), -1) << failure.message.toStdString();
    // The refusal must arrive as a kind of failure the client recognizes, not as the catch-all.
    EXPECT_NE(failure.kind, FailureKind::Unexpected);
    // Messages, points and project papers are compared with their values from before the post; a
    // refusal that had already stored or charged something would show in one of them.
    EXPECT_EQ(bed.standin.server().discussions().messageCount(channel), messagesBefore);
    EXPECT_EQ(points(), pointsBefore);
    EXPECT_EQ(projectPapers(), papersBefore);
}

// The rows cover the plan, the size limits at both ends, a missing project, an uncited paper and
// an unknown action. Size rows run on Max, so the plan cannot be the reason: four papers to
// analyze fail against "between 1 and 3". The first field doubles as the test's name and must be a
// plain identifier.
INSTANTIATE_TEST_SUITE_P(
    Chat, PaperActionRefusals,
    ::testing::Values(Refusal{"SummaryOnPro", "pro", true, "summarize", {standin::kFirstPaperId}, "Max plan"},
                      Refusal{"SummaryOnFree", "free", true, "summarize", {standin::kFirstPaperId}, "Max plan"},
                      Refusal{"AnalysisOnFree", "free", true, "analyze", {standin::kFirstPaperId}, "Max plan"},
                      Refusal{"ComparisonOfOne", "max", true, "compare", {standin::kFirstPaperId}, "between 2 and 2"},
                      Refusal{"ComparisonOfThree", "max", true, "compare", {5001, 5002, 5003}, "between 2 and 2"},
                      Refusal{"SummaryOfThree", "max", true, "summarize", {5001, 5002, 5003}, "between 1 and 2"},
                      Refusal{"AnalysisOfFour", "max", true, "analyze", {5001, 5002, 5003, 5011}, "between 1 and 3"},
                      Refusal{"NoPapers", "max", true, "analyze", {}, "between 1 and 3"},
                      Refusal{"AddingWithoutAProject", "free", false, "add_to_project", {standin::kFirstPaperId},
                              "Create a research project"},
                      Refusal{"AddingNone", "max", true, "add_to_project", {}, "between 1 and 100"},
                      Refusal{"AddingAPaperNoAnswerCited", "free", true, "add_to_project", {42}, "not one the assistant cited"},
                      Refusal{"AnActionNoOneKnows", "max", true, "translate", {standin::kFirstPaperId}, "Unknown paper action"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PaperActionsRemote, AHundredAndOnePapersAreMoreThanTheProjectTakesAtOnce)
{
    // Even the highest plan is held to 100 papers in one request, and the unchanged titles show
    // that no part of the 101 was filed.
    setPlan("max");
    const auto before = projectPapers();
    EXPECT_NE(failureOf(post("add_to_project", manyPapers(101))).message.indexOf(QLatin1String("between 1 and 100")), -1);
    EXPECT_EQ(projectPapers(), before);
}

TEST_F(PaperActionsRemote, PapersAddedOnTheFreePlanJoinTheProjectOnceEachAndAreAnnounced)
{
    setPlan("free");
    // Three cited papers are the least that allow two overlapping requests, and cited ones are
    // needed because the server refuses others.
    const std::vector<qint64> cited = citedPapers(3);
    ASSERT_EQ(cited.size(), 3U);
    std::vector<std::string> titles;
    for (const qint64 id : cited) {
        // The project's records have ids of their own, so titles link the papers posted here to
        // the records made from them.
        titles.push_back(standin::paperById(id, "en_US")->paper.title);
    }
    std::vector<standin::Json> created;
    // Declared after created and therefore destroyed before it.
    QObject listener;
    // Registered before the socket connects, so that no announcement can slip by in between; other
    // notification types are ignored.
    bed.socket->listenToNotifications(&listener, [&](const Json& notification) {
        if (notification["message"]["type"] == "project.article/create") {
            created.push_back(notification["message"]["payload"]);
        }
    });
    await(bed.socket->connect());
    const auto before = projectPapers();

    // The requests overlap in cited[1]: the first files papers 0 and 1, the second should add just
    // paper 2 and still succeed.
    ASSERT_TRUE(await(post("add_to_project", {cited[0], cited[1]})).is_object());
    ASSERT_TRUE(await(post("add_to_project", {cited[1], cited[2]})).is_object());

    // Three titles are added to whatever the project held before. In a multiset a second copy of
    // cited[1] would make the result one element larger and the comparison fail.
    std::multiset<std::string> expected = before;
    expected.insert(titles.begin(), titles.end());
    EXPECT_EQ(projectPapers(), expected) << "the second paper is filed once";
    // The posts can return before their notifications have come over the socket, so the test waits
    // for three of them.
    ASSERT_TRUE(waitUntil([&] { return created.size() >= 3; }));
    std::set<qint64> announced;
    for (const Json& payload : created) {
        announced.insert(payload["id"].get<qint64>());
    }
    // Collects the record ids of the stored articles bearing one of the three titles; they must be
    // exactly the ids announced.
    std::set<qint64> made;
    for (const auto& article : records().all("project.article")) {
        if (titles.end() != std::find(titles.begin(), titles.end(), article["title"].get<std::string>())) {
            made.insert(article["id"].get<qint64>());
        }
    }
    EXPECT_EQ(announced, made);
}

} // namespace
} // namespace velmora::test
