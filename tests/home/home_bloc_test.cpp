// HomeBloc as the home module registers it, over the library's and the chat's real modules, boxes and
// the stand-in over real HTTP: one holder for the run, and each event's states.

#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_names.h"
#include "core/data/box_store.h"
#include "core/services/research/research_service.h"
#include "dependency_injection/feature_modules.h"
#include "features/home/presentation/bloc/home_bloc.h"

#include "async.h"
#include "failures.h"
#include "http/reply_gate.h"
#include "research_testbed.h"
#include "state_recorder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace velmora::test {
namespace {

class HomeBlocTest : public ::testing::Test {
protected:
    HomeBlocTest()
    {
        bed.signInDemoUser();
        locator.registerSingleton<ResearchService>(bed.service);
        locator.registerSingleton<AppUserCubit>(users);
        // The box is opened and awaited here because registration takes the opened box itself.
        // value() requires that opening succeeded.
        libraryFeature().registration(locator, await(boxes->openBox(BoxNames::library, BoxContent::Personal)).value());
        chatFeature().registration(locator, await(boxes->openBox(BoxNames::chat, BoxContent::Personal)).value());
        // The home module gets no box, unlike the two before it.
        homeFeature().registration(locator, nullptr);
    }

    ResearchTestbed bed;
    QTemporaryDir boxesDir;
    // Members are initialised in the order they are declared, so the directory has to stand before
    // the store that takes its path, and the store before the cubit that takes the store.
    std::shared_ptr<BoxStore> boxes = std::make_shared<BoxStore>(boxesDir.path());
    std::shared_ptr<AppUserCubit> users = std::make_shared<AppUserCubit>(boxes);
    // Goes before the testbed and the boxes it was given.
    ServiceLocator locator;
};

TEST_F(HomeBlocTest, IsOneHolderForTheRunThatStartsInitial)
{
    const auto bloc = locator.get<HomeBloc>();
    ASSERT_NE(bloc, nullptr);
    EXPECT_EQ(locator.get<HomeBloc>(), bloc);
    EXPECT_NE(bloc->stateAs<HomeInitial>(), nullptr);
}

// One event, whether the stand-in is reachable, and the states it goes through.
struct Operation {
    // Also becomes the last part of the test's name, so it has to be unique in the list and made
    // of letters and digits.
    const char* what;
    // A factory and not an event, because the list of operations is built before the test bodies
    // run. The event itself is made inside the test.
    std::function<std::shared_ptr<const HomeEvent>()> event;
    bool online;
    QStringList states;
};

// GoogleTest finds this by the argument's type and prints the name in its messages. Without it a
// failing parameter would be shown as raw bytes.
void PrintTo(const Operation& operation, std::ostream* out)
{
    *out << operation.what;
}

class HomeBlocOperation : public HomeBlocTest, public ::testing::WithParamInterface<Operation> {};

TEST_P(HomeBlocOperation, GoesThroughItsStates)
{
    const auto bloc = locator.get<HomeBloc>();
    // Attached before the event so that the loading state is caught. The initial state is not
    // among the recorded names.
    StateRecorder<HomeState> recorder(*bloc);
    if (!GetParam().online) {
        bed.standin.stop();
    }
    await(bloc->add(GetParam().event()));
    EXPECT_EQ(recorder.names(), GetParam().states);
    // The cast gives null for a row that ends in success, so the text is checked just for the
    // failures, each of which must have something to show.
    if (const auto* failed = dynamic_cast<const HomeFailureState*>(recorder.states.back().get())) {
        EXPECT_FALSE(shownText(failed->failure).isEmpty());
    }
}

template <class E, class... Args>
std::function<std::shared_ptr<const HomeEvent>()> event(Args... args)
{
    // Captures the arguments by value, so temporaries such as GetCoursesParams{} live on in the
    // closure, and each call makes a new event.
    return [=] { return std::make_shared<const E>(args...); };
}

const Json kLatestMessages{{"limit", 30}};

INSTANTIATE_TEST_SUITE_P(
    Home, HomeBlocOperation,
    ::testing::Values(
        Operation{"Courses", event<HomeGetCourses>(GetCoursesParams{}), true, {"HomeCoursesLoading", "HomeCoursesSuccess"}},
        Operation{"CoursesOffline", event<HomeGetCourses>(GetCoursesParams{}), false, {"HomeCoursesLoading", "HomeCoursesFailure"}},
        Operation{"Templates", event<HomeGetTemplates>(GetTemplatesParams{}), true, {"HomeTemplatesLoading", "HomeTemplatesSuccess"}},
        Operation{"TemplatesOffline", event<HomeGetTemplates>(GetTemplatesParams{}), false,
                  {"HomeTemplatesLoading", "HomeTemplatesFailure"}},
        Operation{"AssistantMessages", event<HomeGetMessages>(GetChannelParams{.isBot = true}, kLatestMessages), true,
                  {"HomeGetMessagesLoading", "HomeGetMessagesSuccess"}},
        Operation{"MessagesOfAnUnknownChannel",
                  event<HomeGetMessages>(GetChannelParams{.uuid = QStringLiteral("no-such-channel")}, kLatestMessages), true,
                  {"HomeGetMessagesLoading", "HomeGetMessagesFailure"}},
        Operation{"MessagesOffline", event<HomeGetMessages>(GetChannelParams{.isBot = true}, kLatestMessages), false,
                  {"HomeGetMessagesLoading", "HomeGetMessagesFailure"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(HomeBlocTest, EachSuccessCarriesWhatWasRead)
{
    const auto bloc = locator.get<HomeBloc>();
    StateRecorder<HomeState> recorder(*bloc);
    await(bloc->add(std::make_shared<const HomeGetCourses>(GetCoursesParams{})));
    await(bloc->add(std::make_shared<const HomeGetTemplates>(GetTemplatesParams{})));
    await(bloc->add(std::make_shared<const HomeGetMessages>(GetChannelParams{.isBot = true}, kLatestMessages)));

    // Each awaited event leaves a loading and then a result state, so the three successes stand at
    // 1, 3 and 5.
    const auto* courses = recorder.at<HomeCoursesSuccess>(1);
    ASSERT_NE(courses, nullptr);
    EXPECT_EQ(courses->courses.length, 28);
    EXPECT_EQ(courses->courses.courses.front().displayName, "Basics of Research Methodology");
    const auto* templates = recorder.at<HomeTemplatesSuccess>(3);
    ASSERT_NE(templates, nullptr);
    EXPECT_EQ(templates->templates.templates.size(), 7u);
    const auto* messages = recorder.at<HomeGetMessagesSuccess>(5);
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(messages->channel.isBot);
    EXPECT_FALSE(messages->messages.empty());
}

// Like every holder of the person's data: back to the start at sign-out, and an answer to what the
// previous person asked is not shown.
TEST_F(HomeBlocTest, SignOutGoesBackToTheStartAndDropsAnswersInFlight)
{
    const auto bloc = locator.get<HomeBloc>();
    StateRecorder<HomeState> recorder(*bloc);
    const auto gate = std::make_shared<standin::ReplyGate>();
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/dataset"), standin::Delivery::heldBy(gate));
    auto inFlight = bloc->add(std::make_shared<const HomeGetCourses>(GetCoursesParams{}));
    // Sign-out must come while the request is held at the gate. Without this wait the boxes could
    // be cleared before the request is under way, and no answer would be in flight.
    ASSERT_TRUE(waitUntil([&] { return gate->waiting() == 1; }));
    await(users->clearBoxes());
    gate->open();
    // Awaited before the names are compared, so that a late success would have been recorded and
    // would fail the check.
    await(std::move(inFlight));
    EXPECT_EQ(recorder.names(), QStringList({"HomeCoursesLoading", "HomeInitial"}));

    await(bloc->add(std::make_shared<const HomeGetCourses>(GetCoursesParams{})));
    // Skips the two states recorded before. The bloc has to work again after the reset, not stay
    // silent.
    EXPECT_EQ(recorder.names().mid(2), QStringList({"HomeCoursesLoading", "HomeCoursesSuccess"}));
}

} // namespace
} // namespace velmora::test
