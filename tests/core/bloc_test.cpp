#include "core/state/bloc.h"

#include "async.h"
#include "gate.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmora {
namespace {

using test::Gate;

struct CounterState : StateBase {
    explicit CounterState(QStringList log) : log(std::move(log)) {}
    QStringList log;
};

struct CounterEvent : EventBase {
    explicit CounterEvent(QString tag, bool fails = false) : tag(std::move(tag)), fails(fails) {}
    QString tag;
    // The handler throws after its gate opens.
    bool fails;
};
struct DroppableEvent : CounterEvent {
    using CounterEvent::CounterEvent;
};
struct ConcurrentEvent : CounterEvent {
    using CounterEvent::CounterEvent;
};
struct SequentialEvent : CounterEvent {
    using CounterEvent::CounterEvent;
};
struct RestartableEvent : CounterEvent {
    using CounterEvent::CounterEvent;
};
struct UnhandledEvent : CounterEvent {
    using CounterEvent::CounterEvent;
};

// Each handler logs its start, waits for the gate, then logs its end in a new state.
class CounterBloc : public Bloc<CounterState, CounterEvent> {
public:
    explicit CounterBloc(Gate* gate) : Bloc(std::make_shared<const CounterState>(QStringList())), gate_(gate)
    {
        const auto handler = [this](auto event, EventEmitter emitter) { return handle(event, std::move(emitter)); };
        on<DroppableEvent>(handler, EventTransformer::Droppable);
        on<ConcurrentEvent>(handler);
        on<SequentialEvent>(handler, EventTransformer::Sequential);
        on<RestartableEvent>(handler, EventTransformer::Restartable);
    }

    // A second handler for a kind that has one.
    void registerConcurrentAgain()
    {
        on<ConcurrentEvent>([](auto, auto) -> QCoro::Task<> { co_return; });
    }

    // Logs "seen <tag>" for every added event, whatever its kind's transformer does with it.
    void logEveryEvent()
    {
        onEveryEvent([this](const CounterEvent& event, const EventEmitter& emitter) {
            append(emitter, QStringLiteral("seen ") + event.tag);
        });
    }

    static inline int handlersFinishedAfterDeath = 0;

private:
    QCoro::Task<> handle(std::shared_ptr<const CounterEvent> event, EventEmitter emitter)
    {
        QPointer<CounterBloc> self(this);
        append(emitter, QStringLiteral("start ") + event->tag);
        co_await qCoro(gate_.data(), &Gate::opened);
        if (!self) {
            ++handlersFinishedAfterDeath;
            co_return;
        }
        if (event->fails) {
            throw std::runtime_error("handler failed");
        }
        // A superseded Restartable run gets here too: the emitter drops its state.
        append(emitter, QStringLiteral("end ") + event->tag);
    }

    void append(const EventEmitter& emitter, const QString& line)
    {
        auto log = state()->log;
        log.append(line);
        emitter.emitNew<CounterState>(std::move(log));
    }

    QPointer<Gate> gate_;
};

QStringList logOf(const CounterBloc& bloc)
{
    return bloc.state()->log;
}

TEST(Bloc, DroppableEventWhileOneRunsIsDropped)
{
    Gate gate;
    CounterBloc bloc(&gate);
    bloc.add<DroppableEvent>(QStringLiteral("a"));
    bloc.add<DroppableEvent>(QStringLiteral("b"));
    gate.open();
    EXPECT_EQ(logOf(bloc), QStringList({"start a", "end a"}));
    // Once it has finished, the next one runs again.
    bloc.add<DroppableEvent>(QStringLiteral("c"));
    gate.open();
    EXPECT_EQ(logOf(bloc), QStringList({"start a", "end a", "start c", "end c"}));
}

TEST(Bloc, TheEveryEventHookRunsFirstForHandledDroppedQueuedAndUnhandledEvents)
{
    Gate gate;
    CounterBloc bloc(&gate);
    bloc.logEveryEvent();
    bloc.add<DroppableEvent>(QStringLiteral("a"));
    bloc.add<DroppableEvent>(QStringLiteral("dropped"));
    bloc.add<SequentialEvent>(QStringLiteral("s1"));
    bloc.add<SequentialEvent>(QStringLiteral("queued"));
    bloc.add<UnhandledEvent>(QStringLiteral("unhandled"));
    EXPECT_EQ(logOf(bloc), QStringList({"seen a", "start a", "seen dropped", "seen s1", "start s1", "seen queued",
                                        "seen unhandled"}));
    gate.open();
    gate.open();
    // The queued event ran later without running the hook a second time.
    EXPECT_EQ(logOf(bloc).filter(QStringLiteral("queued")), QStringList({"seen queued", "start queued", "end queued"}));
}

TEST(Bloc, ConcurrentHandlersInterleave)
{
    Gate gate;
    CounterBloc bloc(&gate);
    bloc.add<ConcurrentEvent>(QStringLiteral("a"));
    bloc.add<ConcurrentEvent>(QStringLiteral("b"));
    gate.open();
    EXPECT_EQ(logOf(bloc), QStringList({"start a", "start b", "end a", "end b"}));
}

TEST(Bloc, SequentialHandlersQueueInArrivalOrder)
{
    Gate gate;
    CounterBloc bloc(&gate);
    bloc.add<SequentialEvent>(QStringLiteral("a"));
    bloc.add<SequentialEvent>(QStringLiteral("b"));
    bloc.add<SequentialEvent>(QStringLiteral("c"));
    EXPECT_EQ(logOf(bloc), QStringList({"start a"}));
    gate.open();
    EXPECT_EQ(logOf(bloc), QStringList({"start a", "end a", "start b"}));
    gate.open();
    gate.open();
    EXPECT_EQ(logOf(bloc), QStringList({"start a", "end a", "start b", "end b", "start c", "end c"}));
}

TEST(Bloc, RestartableKeepsOnlyTheNewestRunsStates)
{
    Gate gate;
    CounterBloc bloc(&gate);
    auto first = bloc.add<RestartableEvent>(QStringLiteral("a"));
    auto second = bloc.add<RestartableEvent>(QStringLiteral("b"));
    // Both started at once; when both resume, the first one's end is dropped.
    gate.open();
    EXPECT_EQ(logOf(bloc), QStringList({"start a", "start b", "end b"}));
    test::await(std::move(first));
    test::await(std::move(second));
    // A later event is the newest in turn.
    bloc.add<RestartableEvent>(QStringLiteral("c"));
    gate.open();
    EXPECT_EQ(logOf(bloc), QStringList({"start a", "start b", "end b", "start c", "end c"}));
}

TEST(Bloc, AddEndsWhenTheEventHasBeenHandledOrDropped)
{
    Gate gate;
    CounterBloc bloc(&gate);
    auto running = bloc.add<SequentialEvent>(QStringLiteral("a"));
    auto queued = bloc.add<SequentialEvent>(QStringLiteral("b"));
    bloc.add<DroppableEvent>(QStringLiteral("c"));
    auto dropped = bloc.add<DroppableEvent>(QStringLiteral("d"));
    auto unhandled = bloc.add<UnhandledEvent>(QStringLiteral("e"));
    test::await(std::move(dropped));
    test::await(std::move(unhandled));
    gate.open();
    gate.open();
    test::await(std::move(running));
    test::await(std::move(queued));
    EXPECT_EQ(logOf(bloc), QStringList({"start a", "start c", "end a", "start b", "end c", "end b"}));
}

TEST(Bloc, ASecondHandlerForOneEventTypeIsAWiringMistake)
{
    Gate gate;
    CounterBloc bloc(&gate);
    EXPECT_THROW(bloc.registerConcurrentAgain(), std::logic_error);
}

// For every transformer: a handler that throws is logged, and the holder goes on handling that kind.
TEST(Bloc, AThrowingHandlerLeavesTheHolderUsable)
{
    const auto check = [](auto kind, const char* name) {
        using Kind = decltype(kind);
        SCOPED_TRACE(name);
        Gate gate;
        CounterBloc bloc(&gate);
        bloc.add<Kind>(QStringLiteral("a"), true);
        gate.open();
        auto after = bloc.add<Kind>(QStringLiteral("b"));
        gate.open();
        test::await(std::move(after));
        EXPECT_EQ(logOf(bloc), QStringList({"start a", "start b", "end b"}));
    };
    check(ConcurrentEvent(""), "concurrent");
    check(DroppableEvent(""), "droppable");
    check(SequentialEvent(""), "sequential");
    check(RestartableEvent(""), "restartable");
}

// For every transformer: an event added by a listener while a handler of its kind runs, the
// listener being told about that handler's first state.
TEST(Bloc, AnEventAddedFromInsideAListenerFollowsItsTransformer)
{
    struct Case {
        const char* name;
        std::function<void(CounterBloc&, QString)> add;
        QStringList expected;
    };
    const auto adding = [](auto kind) {
        return [](CounterBloc& bloc, QString tag) { bloc.add<decltype(kind)>(std::move(tag)); };
    };
    const Case cases[] = {
        // b started inside a's first emit, so it reached the gate first.
        {"concurrent", adding(ConcurrentEvent("")), {"start a", "start b", "end b", "end a"}},
        {"droppable", adding(DroppableEvent("")), {"start a", "end a"}},
        {"sequential", adding(SequentialEvent("")), {"start a", "end a", "start b", "end b"}},
        {"restartable", adding(RestartableEvent("")), {"start a", "start b", "end b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gate gate;
        CounterBloc bloc(&gate);
        QStringList seen;
        QObject context;
        bloc.listen(&context, [&](const CounterBloc::StatePtr& state) {
            seen.append(state->log.last());
            if (state->log == QStringList{"start a"}) {
                c.add(bloc, QStringLiteral("b"));
            }
        });
        c.add(bloc, QStringLiteral("a"));
        gate.open();
        gate.open();
        EXPECT_EQ(logOf(bloc), c.expected);
        // Each state adds one line: the listener was told about each state once, in emission order.
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(Bloc, EveryEmitNotifiesEvenForAnEqualState)
{
    Gate gate;
    CounterBloc bloc(&gate);
    int notifications = 0;
    QObject context;
    bloc.listen(&context, [&](const auto&) { ++notifications; });
    bloc.add<ConcurrentEvent>(QStringLiteral("a"));
    gate.open();
    EXPECT_EQ(notifications, 2);
}

TEST(Bloc, DestroyedWhileHandlersWaitDoesNotCrash)
{
    Gate gate;
    CounterBloc::handlersFinishedAfterDeath = 0;
    auto bloc = std::make_unique<CounterBloc>(&gate);
    bloc->add<ConcurrentEvent>(QStringLiteral("a"));
    bloc->add<SequentialEvent>(QStringLiteral("b"));
    auto queued = bloc->add<SequentialEvent>(QStringLiteral("queued"));
    bloc.reset();
    // The queued event never runs, and whoever waits for it is released.
    test::await(std::move(queued));
    gate.open();
    // Both waiting handlers resumed, saw the holder gone and stopped.
    EXPECT_EQ(CounterBloc::handlersFinishedAfterDeath, 2);
    gate.open();
    EXPECT_EQ(CounterBloc::handlersFinishedAfterDeath, 2);
}

} // namespace
} // namespace velmora
