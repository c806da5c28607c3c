// The operations of a Bloc: a thrown error folded into the failure state, the operation id every
// state carries, a screen's hold on its own request's answers, and the reset at sign-out.

#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_store.h"
#include "core/state/bloc.h"
#include "core/utils/completion.h"

#include "async.h"
#include "thrown_errors.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace velmora {
namespace {

// The state of the test holder. `what` is the text the tests compare; `failure` is set by the
// failure callbacks alone and stays empty in the initial, loading and answered states.
struct TaskState : StateBase {
    explicit TaskState(QString what, std::optional<Failure> failure = std::nullopt)
        : what(std::move(what)), failure(std::move(failure))
    {
    }
    QString what;
    std::optional<Failure> failure;
};

// An event whose call waits for `gate`, then answers what `answer` gives (or throws what it throws).
struct TaskEvent : EventBase {
    // With no arguments the gate is null, which the call skips, and the answer is 7, so a plain
    // `add<ConcurrentTask>()` ends in "answered 7".
    explicit TaskEvent(std::shared_ptr<Completion> gate = {}, std::function<int()> answer = [] { return 7; })
        : gate(std::move(gate)), answer(std::move(answer))
    {
    }
    std::shared_ptr<Completion> gate;
    std::function<int()> answer;
};
// Three event types with the same body, because the transformer is chosen by event type:
// `declareTask` registers each of them with its own `EventTransformer`.
struct ConcurrentTask : TaskEvent {
    using TaskEvent::TaskEvent;
};
struct DroppableTask : TaskEvent {
    using TaskEvent::TaskEvent;
};
struct SequentialTask : TaskEvent {
    using TaskEvent::TaskEvent;
};
// Its call throws before it begins to wait.
struct FailingAtOnce : TaskEvent {
    using TaskEvent::TaskEvent;
};

class TaskBloc : public Bloc<TaskState, TaskEvent> {
public:
    TaskBloc() : Bloc(std::make_shared<const TaskState>(QStringLiteral("initial"))) { declare(); }
    // Handing `users` to `Bloc` is what makes this holder go back to its initial state when the
    // boxes are cleared at sign-out.
    explicit TaskBloc(AppUserCubit& users) : Bloc(std::make_shared<const TaskState>(QStringLiteral("initial")), users)
    {
        declare();
    }

    // Counted by the `after` callback of the three tasks declared through `declareTask`;
    // `FailingAtOnce` has none and leaves it as it is.
    int afterRuns = 0;

private:
    template <class E>
    void declareTask(EventTransformer transformer)
    {
        operation<E, int>({
            .loading = [](const EventEmitter& emitter, const E&) { emitter.emitNew<TaskState>(QStringLiteral("loading")); },
            .call = [](const E& event, auto&) -> QCoro::Task<Result<int>> {
                if (event.gate) {
                    co_await event.gate->wait();
                }
                // With a gate, this runs once the gate opens, so what `answer` throws ends a call
                // that has already been waiting.
                co_return event.answer();
            },
            .success = [](const EventEmitter& emitter, const E&, int value) {
                emitter.emitNew<TaskState>(QStringLiteral("answered ") + QString::number(value));
            },
            .failure = [](const EventEmitter& emitter, const E&, Failure failure) {
                emitter.emitNew<TaskState>(QStringLiteral("failed"), std::move(failure));
            },
            .transformer = transformer,
            .after = [this](const E&) -> QCoro::Task<> {
                ++afterRuns;
                co_return;
            },
        });
    }

    void declare()
    {
        declareTask<ConcurrentTask>(EventTransformer::Concurrent);
        declareTask<DroppableTask>(EventTransformer::Droppable);
        declareTask<SequentialTask>(EventTransformer::Sequential);
        operation<FailingAtOnce, int>({
            .call = [](const FailingAtOnce& event, auto&) -> QCoro::Task<Result<int>> {
                // This lambda has no `co_await` or `co_return`, so it is a plain function: what
                // `answer` throws leaves the call itself, before there is a task to hold the
                // exception.
                event.answer();
                // Reached when `answer` does not throw. The inner lambda captures nothing, so its
                // task does not depend on the temporary lambda it was started from.
                return []() -> QCoro::Task<Result<int>> { co_return 0; }();
            },
            .success = [](const EventEmitter& emitter, const auto&, int) { emitter.emitNew<TaskState>(QStringLiteral("answered")); },
            .failure = [](const EventEmitter& emitter, const auto&, Failure failure) {
                emitter.emitNew<TaskState>(QStringLiteral("failed"), std::move(failure));
            },
        });
    }
};

// What the holder emitted, as "what" and the operation id of each state.
struct Told {
    QString what;
    OperationId operation;
    friend bool operator==(const Told&, const Told&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of `Told`.
// A failed comparison then prints text such as `answered 7 #3` instead of raw bytes.
void PrintTo(const Told& told, std::ostream* out)
{
    *out << told.what.toStdString() << " #" << told.operation;
}

class Recorder {
public:
    explicit Recorder(TaskBloc& bloc)
    {
        // Uses `listen`, so the state held at this moment is not recorded and the first entry is
        // the first emission after construction. `context_` is declared after `told` and so is
        // destroyed before it.
        bloc.listen(&context_, [this](const TaskBloc::StatePtr& state) { told.push_back({state->what, state->operationId()}); });
    }
    std::vector<Told> told;

private:
    QObject context_;
};

TEST(Operation, AThrownErrorEndsInTheFailureStateWithItsFoldedFailure)
{
    for (const test::ThrownError& error : test::thrownErrors()) {
        SCOPED_TRACE(error.name);
        const auto throwing = [thrower = error.thrower]() -> int {
            thrower();
            return 0;
        };
        TaskBloc bloc;
        const auto gate = std::make_shared<Completion>();
        // The gate is still closed when the event is added, so the error comes from a call that
        // was resumed; `FailingAtOnce` below covers the error thrown before any waiting.
        auto waiting = bloc.add<ConcurrentTask>(gate, throwing);
        gate->complete();
        test::await(std::move(waiting));
        EXPECT_EQ(bloc.state()->what, "failed");
        EXPECT_EQ(bloc.state()->failure, error.expected);

        // An error in starting the call is its failure too.
        test::await(bloc.add<FailingAtOnce>(nullptr, throwing));
        EXPECT_EQ(bloc.state()->failure, error.expected);
    }
}

TEST(Operation, KeepsItsTransformerAndRunsItsAfterWorkOnceItsAnswerIsShown)
{
    TaskBloc bloc;
    Recorder recorder(bloc);
    const auto gate = std::make_shared<Completion>();
    auto first = bloc.add<DroppableTask>(gate);
    // The first run is still at its gate, so this one is dropped: its 8 is not shown, and awaiting
    // it neither waits for the gate nor runs after work.
    auto dropped = bloc.add<DroppableTask>(gate, [] { return 8; });
    test::await(std::move(dropped));
    EXPECT_EQ(bloc.afterRuns, 0);
    gate->complete();
    test::await(std::move(first));
    ASSERT_EQ(recorder.told.size(), 2u);
    EXPECT_EQ(recorder.told[0].what, "loading");
    EXPECT_EQ(recorder.told[1].what, "answered 7");
    EXPECT_EQ(bloc.afterRuns, 1);
}

TEST(Operation, EveryStateCarriesTheOperationIdOfTheEventThatCausedIt)
{
    TaskBloc bloc;
    EXPECT_EQ(bloc.state()->operationId(), 0u) << "the initial state answers no request";
    Recorder recorder(bloc);
    const auto firstGate = std::make_shared<Completion>();
    const auto secondGate = std::make_shared<Completion>();
    const auto first = std::make_shared<const ConcurrentTask>(firstGate);
    const auto second = std::make_shared<const ConcurrentTask>(secondGate, [] { return 8; });
    EXPECT_NE(first->operationId(), second->operationId());
    auto firstRun = bloc.add(first);
    auto secondRun = bloc.add(second);
    // The second gate opens first, so the answers come in the order 8, 7. Ids matched by arrival
    // order rather than by event would be swapped in the last two entries.
    secondGate->complete();
    test::await(std::move(secondRun));
    firstGate->complete();
    test::await(std::move(firstRun));
    EXPECT_EQ(recorder.told, (std::vector<Told>{{"loading", first->operationId()},
                                                {"loading", second->operationId()},
                                                {"answered 8", second->operationId()},
                                                {"answered 7", first->operationId()}}));
}

// Two senders of one kind of request; the second one's answer comes first. Each screen hears the
// answers to its own request alone, from its hold on them.
TEST(Operation, AScreenHearsTheAnswersOfItsOwnRequestAlone)
{
    TaskBloc bloc;
    QObject screen;
    std::vector<QString> heard;
    const auto ownGate = std::make_shared<Completion>();
    const auto own = std::make_shared<const ConcurrentTask>(ownGate);
    // Bound before the event is added, so the loading state is heard too. The returned hold has to
    // be kept, because the callback hears nothing once it is dropped.
    OwnAnswers answers = bloc.bindOwn(&screen, own->operationId(), [&](const TaskBloc::StatePtr& state) {
        heard.push_back(state->what);
    });
    auto ownRun = bloc.add(own);
    test::await(bloc.add<ConcurrentTask>(nullptr, [] { return 8; }));
    EXPECT_EQ(heard, (std::vector<QString>{"loading"})) << "another sender's answer is not the screen's";
    ownGate->complete();
    test::await(std::move(ownRun));
    EXPECT_EQ(heard, (std::vector<QString>{"loading", "answered 7"}));

    // Bound once the request already answered, the hold draws that answer at once.
    std::vector<QString> late;
    // The holder's current state is still this request's: 8 was answered first and 7 last.
    const OwnAnswers lateAnswers =
        bloc.bindOwn(&screen, own->operationId(), [&](const TaskBloc::StatePtr& state) { late.push_back(state->what); });
    EXPECT_EQ(late, (std::vector<QString>{"answered 7"}));

    // The hold on a newer request in its place: the older request is no longer heard.
    const auto newer = std::make_shared<const ConcurrentTask>(nullptr, [] { return 9; });
    answers = bloc.bindOwn(&screen, newer->operationId(), [&](const TaskBloc::StatePtr& state) {
        heard.push_back(state->what);
    });
    test::await(bloc.add(newer));
    EXPECT_EQ(heard, (std::vector<QString>{"loading", "answered 7", "loading", "answered 9"}));
    // Assigning an empty hold drops the one kept here; the two states of the next request leave
    // `heard` at four entries.
    answers = OwnAnswers();
    test::await(bloc.add<ConcurrentTask>(nullptr, [] { return 10; }));
    EXPECT_EQ(heard.size(), 4u) << "a dropped hold hears nothing";
}

TEST(Operation, SignOutResetsAPersonsHolderAndDropsTheRunsBegunBefore)
{
    QTemporaryDir boxes;
    AppUserCubit users(std::make_shared<BoxStore>(boxes.path()));
    TaskBloc personal(users);
    TaskBloc lasting;
    Recorder recorder(personal);
    const auto gate = std::make_shared<Completion>();
    // Waits at the gate and so keeps `queued`, whose event type is sequential, behind it.
    // `lastingRun` shares the gate, so one `complete()` releases both holders.
    auto running = personal.add<SequentialTask>(gate);
    auto queued = personal.add<SequentialTask>(nullptr, [] { return 8; });
    auto lastingRun = lasting.add<ConcurrentTask>(gate);

    // The sign-out comes while the gate is closed: `running` is in the middle of its call and
    // `queued` has shown nothing.
    test::await(users.clearBoxes(true));
    gate->complete();
    test::await(std::move(running));
    test::await(std::move(queued));
    test::await(std::move(lastingRun));
    ASSERT_EQ(recorder.told.size(), 2u);
    EXPECT_EQ(recorder.told[0].what, "loading");
    EXPECT_EQ(recorder.told[1], (Told{"initial", 0})) << "nothing asked before the sign-out is answered after it";
    EXPECT_EQ(personal.afterRuns, 2) << "the after work runs even when the answer is not shown";
    EXPECT_EQ(lasting.state()->what, "answered 7") << "a holder made without the user holder is not reset";

    // The next person's requests are answered as usual.
    test::await(personal.add<ConcurrentTask>());
    EXPECT_EQ(personal.state()->what, "answered 7");
}

} // namespace
} // namespace velmora
