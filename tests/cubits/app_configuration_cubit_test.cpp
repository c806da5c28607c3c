/*
 * Loads configurations through `AppConfigurationCubit` and checks its states, log lines and retry
 * count. A failure is retried after a delay, up to three times; the next failure ends in Error, or
 * repeats the previous result if the state is Loaded at that moment. The retry count belongs to
 * the cubit, so overlapping loads draw on it together. `loadConfigurations()` completes once a
 * retry is set, not once it has run, so tests that expect retries wait for the states themselves.
 * One fixture uses the server's own route, the other scripts its answers.
 */
#include "core/common/cubits/app_configuration_cubit.h"

#include "async.h"
#include "log_capture.h"
#include "research_testbed.h"
#include "state_recorder.h"

#include "http/http_reply.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace velmora {
namespace {

using namespace std::chrono_literals;

// Short enough to run three retries in a test, long enough to be measured: three of them give the
// 300 ms lower bound checked below.
constexpr std::chrono::milliseconds kRetryDelay = 100ms;

// Against the stand-in's own "configurations" route, as the signed-in demo person (a Pro plan with
// 640 points left and one project).
class AppConfigurationCubitTest : public ::testing::Test {
protected:
    void SetUp() override { bed.signInDemoUser(); }

    void failNext(int times) { bed.standin.server().routes().failNext("configurations", times); }

    // Waits until each count has reached at least its target. More states than asked for also
    // pass, so the tests that need exact numbers compare them afterwards.
    bool waitForCount(int loading, int loaded, int errors)
    {
        return test::waitUntil([&] {
            return recorded.count<AppConfigurationLoading>() >= loading && recorded.count<AppConfigurationLoaded>() >= loaded
                && recorded.count<AppConfigurationError>() >= errors;
        });
    }

    test::LogCapture log;
    test::ResearchTestbed bed;
    AppConfigurationCubit cubit{bed.service, kRetryDelay};
    test::StateRecorder<AppConfigurationState> recorded{cubit};
};

TEST_F(AppConfigurationCubitTest, LoadsTheSignedInUsersConfigurationsWithTheirThreeEntries)
{
    EXPECT_TRUE(cubit.stateAs<AppConfigurationInitial>());
    test::await(cubit.loadConfigurations());
    ASSERT_EQ(recorded.names(), (QStringList{"AppConfigurationLoading", "AppConfigurationLoaded"}));

    const auto* loaded = cubit.stateAs<AppConfigurationLoaded>();
    EXPECT_EQ(loaded->package.key, "package");
    EXPECT_EQ(loaded->packageSlug(), "pro");
    EXPECT_EQ(loaded->researchPoints.key, "research.points");
    EXPECT_EQ(loaded->researchPointsBalance(), 640.0);
    EXPECT_EQ(loaded->project.key, "project");
    EXPECT_TRUE(loaded->hasProject());
    // More entries than the three picked out above: `configurations` keeps the whole list.
    EXPECT_EQ(loaded->configurations.size(), 6u);
    EXPECT_EQ(cubit.retryCount(), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("✅ 6 Configurations Loaded")));
    EXPECT_TRUE(log.contains(QStringLiteral("📦 Package Config: pro")));
    EXPECT_TRUE(log.contains(QStringLiteral("🔬 Research Points Config: 640.0")));
}

// A failure retried into a success, then four failures in a row: three retries, then Error, even
// though an earlier load of the run succeeded.
TEST_F(AppConfigurationCubitTest, RetriesThreeTimesApartThenGivesUpWithAnError)
{
    failNext(1);
    test::await(cubit.loadConfigurations());
    EXPECT_EQ(recorded.names(), QStringList{"AppConfigurationLoading"}) << "the call completes once the retry is set";
    EXPECT_EQ(cubit.retryCount(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("❌ Error Loading Configurations: Internal Server Error")));
    EXPECT_TRUE(log.contains(QStringLiteral("🔁 Retrying to load configurations (1/3)")));
    // The second Loading belongs to the retry, which the awaited call did not wait for. Success
    // puts the count back to 0.
    ASSERT_TRUE(waitForCount(2, 1, 0));
    EXPECT_EQ(cubit.retryCount(), 0);

    // One first try and three retries use up the four failures: Loadings go from 2 to 6 and Loaded
    // stays at 1. The state before the final failure is Loading, so the sequence ends in Error and
    // not in the earlier configurations.
    failNext(4);
    QElapsedTimer elapsed;
    elapsed.start();
    test::await(cubit.loadConfigurations());
    ASSERT_TRUE(waitForCount(6, 1, 1));
    EXPECT_GE(elapsed.elapsed(), 3 * kRetryDelay.count());
    EXPECT_EQ(recorded.names(),
              (QStringList{"AppConfigurationLoading", "AppConfigurationLoading", "AppConfigurationLoaded",
                           "AppConfigurationLoading", "AppConfigurationLoading", "AppConfigurationLoading",
                           "AppConfigurationLoading", "AppConfigurationError"}));
    EXPECT_EQ(cubit.retryCount(), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("🔁 Retrying to load configurations (3/3)")));
    EXPECT_FALSE(log.contains(QStringLiteral("🔁 Retrying to load configurations (4/3)")));

    // The server is back: the next load starts with all of its retries.
    test::await(cubit.loadConfigurations());
    EXPECT_TRUE(cubit.stateAs<AppConfigurationLoaded>());
}

// Two loads at once (home reached while a payment ends) share the one retry count: five failures
// between them end one of the two in Error, and the other, retried, loads.
TEST_F(AppConfigurationCubitTest, OverlappingLoadsEachEmitTheirOwnStatesAndShareTheRetryCount)
{
    test::await(cubit.loadConfigurations());
    auto first = cubit.loadConfigurations();
    auto second = cubit.loadConfigurations();
    test::await(std::move(first));
    test::await(std::move(second));
    ASSERT_TRUE(waitForCount(3, 3, 0));
    EXPECT_EQ(recorded.names().mid(2), (QStringList{"AppConfigurationLoading", "AppConfigurationLoading",
                                                    "AppConfigurationLoaded", "AppConfigurationLoaded"}));

    // Six requests: the first three failures take the count to 3 and set a retry each, the fourth
    // finds it spent, ends in Error and puts it back to 0, the fifth takes it to 1 and its retry
    // loads. That is 2 first tries plus 4 retries, the 6 added Loadings.
    failNext(5);
    auto third = cubit.loadConfigurations();
    auto fourth = cubit.loadConfigurations();
    test::await(std::move(third));
    test::await(std::move(fourth));
    ASSERT_TRUE(waitForCount(3 + 6, 4, 1));
    // Lets events already pending run before the exact counts are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(recorded.count<AppConfigurationLoading>(), 3 + 6);
    EXPECT_EQ(recorded.count<AppConfigurationError>(), 1);
    EXPECT_TRUE(cubit.stateAs<AppConfigurationLoaded>()) << "the last emission wins";
    EXPECT_EQ(cubit.retryCount(), 0);
}

// The configurations route answers what the test scripts, one answer per request, so the shapes the
// stand-in never sends can be tried.
class ScriptedConfigurationsTest : public ::testing::Test {
protected:
    using Answer = std::function<standin::HttpReply()>;

    void SetUp() override
    {
        // The handler reads `answers` at each request, so a test can fill it after this set-up and
        // refill it between loads.
        bed.standin.server().routes().addHttp(QHttpServerRequest::Method::Post, QStringLiteral("/api/configurations"),
                                              [this](const QHttpServerRequest&) {
                                                  // A request beyond the script gets an empty list,
                                                  // which the cubit does not retry, so a stray load
                                                  // ends by itself.
                                                  if (answers.empty()) {
                                                      return data(standin::Json::array());
                                                  }
                                                  const Answer answer = std::move(answers.front());
                                                  answers.pop_front();
                                                  return answer();
                                              });
    }

    static standin::HttpReply data(const standin::Json& data)
    {
        // The JSON-RPC envelope of a good reply; a test passes the list alone, or a wrong shape in
        // its place.
        return standin::HttpReply::json({{"jsonrpc", "2.0"}, {"result", {{"responseCode", 200}, {"data", data}}}});
    }

    static Answer answering(standin::Json answer)
    {
        return [answer = std::move(answer)] { return data(answer); };
    }

    static Answer failing()
    {
        return [] {
            // An `error` object in place of `result`: the cubit counts this as a failed load even
            // though the code in it is 200.
            return standin::HttpReply::json(
                {{"jsonrpc", "2.0"},
                 {"error", {{"code", 200}, {"message", "Odoo Server Error"}, {"data", {{"name", "InternalError"}}}}}});
        };
    }

    test::LogCapture log;
    test::ResearchTestbed bed;
    std::deque<Answer> answers;
    AppConfigurationCubit cubit{bed.service, kRetryDelay};
    test::StateRecorder<AppConfigurationState> recorded{cubit};
};

TEST_F(ScriptedConfigurationsTest, TheFirstEntryOfAKeyIsUsedAndAMissingOneIsEmpty)
{
    // Two entries share the key `package`; the one with id 4 comes first and wins over id 9, while
    // the full list keeps all three entries.
    answers.push_back(answering(standin::Json::parse(R"([
        {"id": 4, "key": "package", "value": "basic"},
        {"id": 9, "key": "package", "value": "pro"},
        {"id": 5, "key": "sale.full_payment_discount", "value": 10}
    ])")));
    test::await(cubit.loadConfigurations());

    const auto* loaded = cubit.stateAs<AppConfigurationLoaded>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->configurations.size(), 3u);
    EXPECT_EQ(loaded->package.id, 4);
    EXPECT_EQ(loaded->packageSlug(), "basic");
    // A key with no entry gives an empty one with id 0, the key itself and a null value, so
    // `project` can be read without first checking that it was sent.
    const Configuration none{.id = 0, .key = QStringLiteral("project"), .value = nullptr};
    EXPECT_EQ(loaded->project, none);
    EXPECT_FALSE(loaded->hasProject());
    EXPECT_EQ(loaded->researchPoints.key, "research.points");
    EXPECT_EQ(loaded->researchPointsBalance(), std::nullopt);
    EXPECT_TRUE(log.contains(QStringLiteral("⚠️ Research points configuration not found, using default")));
    EXPECT_FALSE(log.contains(QStringLiteral("⚠️ Package configuration not found, using default")));
}

TEST_F(ScriptedConfigurationsTest, TheValuesAreReadAsTheScreensReadThem)
{
    // The text "12.5" is read as 12.5 and "many" as no balance; a false or missing package gives
    // no slug; an object with count 2 gives a project, while count 0 and the bare number 2 do not.
    const struct {
        const char* reply;
        std::optional<QString> slug;
        std::optional<double> points;
        bool project;
    } cases[] = {
        {R"([{"id": 1, "key": "package", "value": false}, {"id": 2, "key": "research.points", "value": "12.5"},
             {"id": 3, "key": "project", "value": {"count": 0}}])",
         std::nullopt, 12.5, false},
        {R"([{"id": 1, "key": "package", "value": "free"}, {"id": 2, "key": "research.points", "value": 40},
             {"id": 3, "key": "project", "value": {"count": 2}}])",
         QStringLiteral("free"), 40.0, true},
        {R"([{"id": 1, "key": "research.points", "value": "many"}, {"id": 3, "key": "project", "value": 2}])",
         std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        answers.push_back(answering(standin::Json::parse(c.reply)));
        test::await(cubit.loadConfigurations());
        const auto* loaded = cubit.stateAs<AppConfigurationLoaded>();
        ASSERT_TRUE(loaded) << c.reply;
        EXPECT_EQ(loaded->packageSlug(), c.slug) << c.reply;
        EXPECT_EQ(loaded->researchPointsBalance(), c.points) << c.reply;
        EXPECT_EQ(loaded->hasProject(), c.project) << c.reply;
    }
}

TEST_F(ScriptedConfigurationsTest, RepliesOfTheWrongShapeAreFailuresAndAreRetried)
{
    // Four wrong shapes for four requests: an object instead of a list, a list of numbers, an id
    // that is text, and a bare string. The first try and three retries take one each, so the Error
    // shows that none was accepted.
    for (const char* reply : {R"({"id": 1, "key": "package"})", R"([1, 2])", R"([{"id": "one", "key": "package"}])",
                              R"("configurations")"}) {
        answers.push_back(answering(standin::Json::parse(reply)));
    }
    test::await(cubit.loadConfigurations());
    ASSERT_TRUE(test::waitUntil([&] { return cubit.stateAs<AppConfigurationError>() != nullptr; }));
    EXPECT_EQ(recorded.count<AppConfigurationLoading>(), 4);
    EXPECT_EQ(log.lines().filter(QStringLiteral("❌ Error Loading Configurations: ")).size(), 4);
}

// An empty list is an answer, not a failure: no retry, and the retry count keeps its value, so the
// next load has fewer retries left.
TEST_F(ScriptedConfigurationsTest, AnEmptyListEndsTheSequenceAndLeavesTheRetryCountWhereItWas)
{
    // The failure sets the count to 1; its retry gets the empty list, which ends in Error without
    // touching the count.
    answers = {failing(), answering(standin::Json::array())};
    test::await(cubit.loadConfigurations());
    ASSERT_TRUE(test::waitUntil([&] { return cubit.stateAs<AppConfigurationError>() != nullptr; }));
    EXPECT_TRUE(log.contains(QStringLiteral("❗ No Configurations Found")));
    EXPECT_EQ(cubit.retryCount(), 1);

    // Starting at 1, the first two failures take the count to 3 and the third finds it spent. The
    // fourth answer would load if another retry were made, and stays unread.
    answers = {failing(), failing(), failing(), answering(standin::Json::parse(R"([{"id": 1, "key": "package"}])"))};
    test::await(cubit.loadConfigurations());
    ASSERT_TRUE(test::waitUntil([&] { return recorded.count<AppConfigurationError>() == 2; }));
    EXPECT_EQ(recorded.count<AppConfigurationLoading>(), 2 + 3) << "two retries were left, not three";
    EXPECT_EQ(cubit.retryCount(), 0);
    EXPECT_EQ(answers.size(), 1u);
}

// Five loads at once (home reached again and again while a payment ends): the first answer loads,
// then four failures follow. The first three spend the shared retry count; the fourth finds it spent
// while the state is still Loaded, and repeats that result rather than replacing it by an error.
TEST_F(ScriptedConfigurationsTest, AFinalFailureWhileAnotherLoadHasLoadedRepeatsItsResult)
{
    // Retries wait far longer than the test runs, so none of them starts before the five answers are in
    // however busy the machine (a second was once not enough).
    AppConfigurationCubit patient{bed.service, 1h};
    test::StateRecorder<AppConfigurationState> states{patient};
    answers = {answering(standin::Json::parse(R"([{"id": 1, "key": "package", "value": "pro"}])")), failing(),
               failing(), failing(), failing()};
    std::vector<QCoro::Task<>> loads;
    for (int i = 0; i < 5; ++i) {
        loads.push_back(patient.loadConfigurations());
    }
    for (auto& load : loads) {
        test::await(std::move(load));
    }

    // Five Loadings from the first tries, and no more since no retry has begun, then Loaded and
    // its repeat; the three failures between them emit nothing.
    EXPECT_EQ(states.names(),
              (QStringList{"AppConfigurationLoading", "AppConfigurationLoading", "AppConfigurationLoading",
                           "AppConfigurationLoading", "AppConfigurationLoading", "AppConfigurationLoaded",
                           "AppConfigurationLoaded"}));
    EXPECT_TRUE(log.contains(QStringLiteral("🔁 Retrying to load configurations (3/3)")));
    EXPECT_TRUE(log.contains(QStringLiteral("🔄 Falling back to previous configuration")));
    ASSERT_EQ(states.states.size(), 7u);
    EXPECT_NE(states.states[5], states.states[6]) << "a new state object, so listeners hear of it";
    EXPECT_EQ(states.at<AppConfigurationLoaded>(6)->configurations, states.at<AppConfigurationLoaded>(5)->configurations);
    EXPECT_EQ(states.at<AppConfigurationLoaded>(6)->package, states.at<AppConfigurationLoaded>(5)->package);
    // Falling back ends the sequence as an Error does, so the count starts over.
    EXPECT_EQ(patient.retryCount(), 0);
}

TEST_F(ScriptedConfigurationsTest, AHolderThatGoesAwayMidLoadIsLeftAlone)
{
    answers = {failing()};
    auto holder = std::make_unique<AppConfigurationCubit>(bed.service, kRetryDelay);
    auto load = holder->loadConfigurations();
    // Destroyed while its request is under way; the coroutine must still run to its end for the
    // await below.
    holder.reset();
    test::await(std::move(load));
    // Twice the delay, so a retry set for the destroyed cubit would have had time to show in the
    // log.
    QTest::qWait(int(kRetryDelay.count()) * 2);
    EXPECT_EQ(answers.size(), 0u);
    EXPECT_FALSE(log.contains(QStringLiteral("🔁 Retrying")));
}

} // namespace
} // namespace velmora
