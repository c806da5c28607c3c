/*
 * Asks questions through `AppAskAiCubit` against a local test server and reads the states a
 * recorder saw. A question emits Loading before its call waits, then Success with the reply or
 * Failure. Of several overlapping questions the newest one alone gets its answer shown, and a
 * cubit destroyed while it waits emits nothing more.
 */
#include "core/common/cubits/app_ask_ai_cubit.h"
#include "core/services/secure_storage/secure_storage_service.h"

#include "async.h"
#include "failures.h"
#include "research_testbed.h"
#include "state_recorder.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

class AppAskAiCubitTest : public ::testing::Test {
protected:
    void SetUp() override { bed.signInDemoUser(); }

    test::ResearchTestbed bed;
    // Needs `bed.service`, so `bed` must be declared above it; the recorder below in turn needs
    // the cubit.
    AppAskAiCubit cubit{bed.service};
    test::StateRecorder<AppAskAiState> recorded{cubit};
};

TEST_F(AppAskAiCubitTest, TheAssistantsReplyComesAfterLoading)
{
    test::await(cubit.askAi(QStringLiteral("Explain the research gap in one paragraph.\nTitle: Soil carbon")));
    ASSERT_EQ(recorded.names(), (QStringList{"AppAskAiLoading", "AppAskAiSuccess"}));
    // The reply is a bare JSON string that holds the question's first line; the overlapping test
    // relies on the same echo to tell the answers apart.
    const Json& reply = recorded.at<AppAskAiSuccess>(1)->reply;
    ASSERT_TRUE(reply.is_string()) << reply.dump();
    EXPECT_NE(reply.get<std::string>().find("Explain the research gap in one paragraph."), std::string::npos)
        << reply.dump();
}

TEST_F(AppAskAiCubitTest, EveryErrorBecomesAFailureWithItsText)
{
    // Fails one request, so the next question gets past this and is refused for the missing token
    // instead.
    bed.standin.server().routes().failNext("chat/completion", 1);
    test::await(cubit.askAi(QStringLiteral("Anything")));

    test::await(bed.storage->deleteToken()); // signed out: the server refuses
    test::await(cubit.askAi(QStringLiteral("Anything")));

    // Stopped last, since the two cases above need a server that answers.
    bed.standin.stop();
    test::await(cubit.askAi(QStringLiteral("Anything")));

    ASSERT_EQ(recorded.names(), (QStringList{"AppAskAiLoading", "AppAskAiFailure", "AppAskAiLoading",
                                             "AppAskAiFailure", "AppAskAiLoading", "AppAskAiFailure"}));
    // The sheet shows the server's own words, or the sentence of the kind: never Qt's own text.
    EXPECT_EQ(test::shownText(recorded.at<AppAskAiFailure>(1)->failure), "Internal Server Error");
    EXPECT_EQ(test::shownText(recorded.at<AppAskAiFailure>(3)->failure), "Your session has expired. Please log in again.");
    EXPECT_EQ(recorded.at<AppAskAiFailure>(5)->failure.kind, FailureKind::Network);
    EXPECT_EQ(test::shownText(recorded.at<AppAskAiFailure>(5)->failure),
              "Unable to connect to the server. Please check your internet connection.");
}

TEST_F(AppAskAiCubitTest, OverlappingQuestionsShowOnlyTheNewestAnswer)
{
    // Whichever order the answers come back in, only the third question's is shown.
    std::vector<QCoro::Task<>> questions;
    for (const char* text : {"First question", "Second question", "Third question"}) {
        questions.push_back(cubit.askAi(QString::fromLatin1(text)));
    }
    // Three Loadings before anything is awaited: `askAi` runs up to its first wait inside the
    // call.
    EXPECT_EQ(recorded.names(), (QStringList{"AppAskAiLoading", "AppAskAiLoading", "AppAskAiLoading"}));
    for (auto& question : questions) {
        test::await(std::move(question));
    }
    ASSERT_EQ(recorded.names(),
              (QStringList{"AppAskAiLoading", "AppAskAiLoading", "AppAskAiLoading", "AppAskAiSuccess"}));
    const Json& reply = recorded.at<AppAskAiSuccess>(3)->reply;
    EXPECT_NE(reply.dump().find("Third question"), std::string::npos) << reply.dump();
    EXPECT_EQ(reply.dump().find("Second question"), std::string::npos) << reply.dump();
}

TEST_F(AppAskAiCubitTest, AHolderThatGoesAwayWhileTheAssistantThinksIsLeftAlone)
{
    auto holder = std::make_unique<AppAskAiCubit>(bed.service);
    test::StateRecorder<AppAskAiState> states(*holder);
    auto question = holder->askAi(QStringLiteral("Anything"));
    // Destroys the cubit while its coroutine is suspended. The coroutine must still finish,
    // because the test awaits it below.
    holder.reset();
    test::await(std::move(question));
    EXPECT_EQ(states.names(), QStringList{"AppAskAiLoading"}) << "only the Loading emitted before it went";
}

} // namespace
} // namespace velmora
