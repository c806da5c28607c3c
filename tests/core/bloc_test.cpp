#include "core/state/bloc.h"

#include "async.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Lets a test decide when each waiting handler goes on.
// Its signal resumes waiting coroutines through the event loop, so open() runs the loop once.
class Gate : public QObject {
    Q_OBJECT
public:
    void open()
    {
        emit opened();
        QCoreApplication::processEvents();
    }

signals:
    void opened();
};

struct CounterState {
    explicit CounterState(QStringList log) : log(std::move(log)) {}
    QStringList log;
};

struct CounterEvent {
    explicit CounterEvent(QString tag) : tag(std::move(tag)) {}
    virtual ~CounterEvent() = default;
    QString tag;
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

// Each handler logs its start, waits for the gate, then logs its end in a new state.
class CounterBloc : public Bloc<CounterState, CounterEvent> {
public:
    explicit CounterBloc(Gate* gate) : Bloc(std::make_shared<const CounterState>(QStringList())), gate_(gate)
    {
        on<DroppableEvent>([this](auto e) { return handle(e->tag); }, EventTransformer::Droppable);
        on<ConcurrentEvent>([this](auto e) { return handle(e->tag); });
        on<SequentialEvent>([this](auto e) { return handle(e->tag); }, EventTransformer::Sequential);
    }

    static inline int handlersFinishedAfterDeath = 0;

private:
    QCoro::Task<> handle(QString tag)
    {
        QPointer<CounterBloc> self(this);
        append(QStringLiteral("start ") + tag);
        co_await qCoro(gate_.data(), &Gate::opened);
        if (!self) {
            ++handlersFinishedAfterDeath;
            co_return;
        }
        append(QStringLiteral("end ") + tag);
    }

    void append(const QString& line)
    {
        auto log = state()->log;
        log.append(line);
        emitNew<CounterState>(std::move(log));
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

TEST(Bloc, EveryEmitNotifiesEvenForAnEqualState)
{
    Gate gate;
    CounterBloc bloc(&gate);
    int notifications = 0;
    QObject::connect(&bloc, &StateNotifier::stateChanged, [&] { ++notifications; });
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
    bloc->add<SequentialEvent>(QStringLiteral("queued"));
    bloc.reset();
    gate.open();
    // Both waiting handlers resumed, saw the holder gone and stopped; the queued event never started.
    EXPECT_EQ(CounterBloc::handlersFinishedAfterDeath, 2);
    gate.open();
    EXPECT_EQ(CounterBloc::handlersFinishedAfterDeath, 2);
}

} // namespace
} // namespace velmora

#include "bloc_test.moc"
