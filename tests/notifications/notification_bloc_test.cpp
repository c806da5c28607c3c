// NotificationBloc over its real use case, repository and the stand-in: the state sequences of a read,
// a failed read and two reads in flight, and what sign-out does to the box and the holder.

#include "notification_testbed.h"

#include "core/common/cubits/app_user_cubit.h"
#include "features/notification/domain/usecases/notification_use_cases.h"
#include "features/notification/presentation/bloc/notification_bloc.h"

#include "http/http_reply.h"
#include "http/reply_gate.h"
#include "state_recorder.h"

namespace velmora::test {
namespace {

// Builds each bloc on the fixture's repository, while the user holder shares its store. Clearing
// the holder's boxes therefore reaches the data the bloc has read.
class NotificationBlocTest : public NotificationTest {
protected:
    // The bloc keeps to the holder it is given, so the holder must outlive it; here it is a member
    // of the fixture and the bloc is a local of the test.
    std::unique_ptr<NotificationBloc> makeBloc(AppUserCubit& holder)
    {
        return std::make_unique<NotificationBloc>(std::make_shared<GetNotification>(repository), holder);
    }

    // The holder whose sign-out empties this test's notification box.
    AppUserCubit users{store};
};

// One run: what the server does, the requests added, and the states they go through.
struct Run {
    const char* what;
    std::function<void(StandinFixture& standin)> prepare;
    int requests;
    QStringList states;
};

// GoogleTest finds this overload by the type's namespace and prints a run by its name. Without it
// a failure would show the raw bytes of the struct.
void PrintTo(const Run& run, std::ostream* out)
{
    *out << '"' << run.what << '"';
}

class NotificationBlocRun : public NotificationBlocTest, public ::testing::WithParamInterface<Run> {};

TEST_P(NotificationBlocRun, GoesThroughItsStates)
{
    // The server is prepared before the first request, so a failure set with failNext meets that
    // request.
    GetParam().prepare(bed.standin);
    auto bloc = makeBloc(users);
    StateRecorder<NotificationState> recorder(*bloc);
    std::vector<std::shared_ptr<const NotificationGet>> events;
    std::vector<QCoro::Task<>> running;
    // The requests are added without waiting between them, which is what puts two reads in flight:
    // both loading states come before the first success.
    for (int i = 0; i < GetParam().requests; ++i) {
        // The first request has no bound and asks for the newest page; later ones ask for what
        // lies below id 1,000,000. Different bounds let the check below tell which request a state
        // belongs to.
        events.push_back(std::make_shared<const NotificationGet>(i == 0 ? std::nullopt : std::optional<qint64>(1'000'000)));
        running.push_back(bloc->add(events.back()));
    }
    for (auto& task : running) {
        await(std::move(task));
    }
    EXPECT_EQ(recorder.names(), GetParam().states);
    // Each state answers one request, and says which and with what bound.
    for (const auto& state : recorder.states) {
        // The bound lies in a base shared by the states that answer a request. A state without it
        // gives null and fails here.
        const auto* asked = dynamic_cast<const NotificationRequest*>(state.get());
        ASSERT_NE(asked, nullptr);
        // States of two reads can be interleaved, so each is matched by its operation id and not
        // by its place in the list.
        const auto event = std::find_if(events.begin(), events.end(), [&](const auto& e) { return e->operationId() == state->operationId(); });
        ASSERT_NE(event, events.end());
        EXPECT_EQ(asked->before, (*event)->before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Notification, NotificationBlocRun,
    ::testing::Values(Run{"ARead", [](StandinFixture&) {}, 1, {"NotificationsGetLoading", "NotificationsGetSuccess"}},
                      Run{"AFailedRead", [](StandinFixture& standin) { standin.server().routes().failNext("mail/notifications", 1); },
                          1, {"NotificationsGetLoading", "NotificationsGetFailure"}},
                      Run{"TwoReadsInFlight", [](StandinFixture&) {}, 2,
                          {"NotificationsGetLoading", "NotificationsGetLoading", "NotificationsGetSuccess", "NotificationsGetSuccess"}}),
    [](const auto& info) { return std::string(info.param.what); });

// Reads the first page, fails on the second, then repeats that same request. Each read adds two
// states, loading and then its outcome, so the outcomes stand at 1, 3 and 5.
TEST_F(NotificationBlocTest, TheStatesCarryWhatTheyAnswer)
{
    auto bloc = makeBloc(users);
    StateRecorder<NotificationState> recorder(*bloc);
    const auto newest = std::make_shared<const NotificationGet>();
    await(bloc->add(newest));
    const auto* first = recorder.at<NotificationsGetSuccess>(1);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->notifications.size(), 50u) << "a page of fifty";
    EXPECT_EQ(first->operationId(), newest->operationId());

    // The last id of a page is the bound for the next one, and the page comes newest first, so it
    // is the lowest id so far.
    const auto older = std::make_shared<const NotificationGet>(first->notifications.back().id);
    EXPECT_NE(older->operationId(), newest->operationId());
    server().routes().failNext("mail/notifications", 1);
    await(bloc->add(older));
    const auto* failed = recorder.at<NotificationsGetFailure>(3);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->operationId(), older->operationId());
    EXPECT_EQ(failed->before, first->notifications.back().id);
    EXPECT_EQ(shownText(failed->failure), QStringLiteral("Something went wrong. Please try again."));

    // The same event is added again as a retry, with its operation id and bound unchanged.
    await(bloc->add(older));
    const auto* second = recorder.at<NotificationsGetSuccess>(5);
    ASSERT_NE(second, nullptr);
    // Fifty and ten make sixty notifications in all, so the second page is shorter than a full
    // one.
    EXPECT_EQ(second->notifications.size(), 10u) << "the rest, below the first page";
    EXPECT_LT(second->notifications.front().id, first->notifications.back().id);
}

// Signs out while a read is held back at the server, the moment at which a late answer could bring
// the previous person's notifications back.
TEST_F(NotificationBlocTest, SignOutEmptiesTheBoxAndResetsTheHolder)
{
    auto bloc = makeBloc(users);
    await(bloc->add(std::make_shared<const NotificationGet>()));
    ASSERT_NE(bloc->stateAs<NotificationsGetSuccess>(), nullptr);
    ASSERT_EQ(heldIds().size(), 50u);

    // Created after the first read, so its names begin with the read that sign-out interrupts.
    StateRecorder<NotificationState> recorder(*bloc);
    const auto gate = std::make_shared<standin::ReplyGate>();
    server().routes().deliverNext(QStringLiteral("/api/mail/notifications"), standin::Delivery::heldBy(gate));
    auto inFlight = bloc->add(std::make_shared<const NotificationGet>(12345678));
    // The request has to be at the gate before sign-out; otherwise the boxes might be cleared
    // before the read had begun.
    ASSERT_TRUE(waitUntil([&] { return gate->waiting() == 1; }));
    await(users.clearBoxes());
    // Opened only after the boxes are cleared, so the answer arrives late. It must then neither
    // add a success state nor fill the box again.
    gate->open();
    await(std::move(inFlight));
    EXPECT_EQ(recorder.names(), QStringList({"NotificationsGetLoading", "NotificationInitial"}));
    EXPECT_NE(bloc->stateAs<NotificationInitial>(), nullptr);
    EXPECT_TRUE(heldIds().empty());
    EXPECT_TRUE(held(NotificationLocalDataSource::kAnswerKey).is_null());

    // The next person's reads go through as usual, from the server.
    offline([&] {
        await(bloc->add(std::make_shared<const NotificationGet>()));
        // The first two names belong to the interrupted read and are skipped. With no connection
        // the new read fails, which shows that no kept answer from the earlier person was served.
        EXPECT_EQ(recorder.names().mid(2), QStringList({"NotificationsGetLoading", "NotificationsGetFailure"}));
    });
}

} // namespace
} // namespace velmora::test
