/*
 * Drives a small `Cubit` of integers through the awkward moments of telling its listeners:
 * emitting, binding or deleting the holder from inside a callback. A state emitted during a
 * delivery waits until the current one has been told to everyone, so the listeners agree on the
 * order. `listen` starts with the next state, while `bind` draws one at once.
 */
#include "core/state/state_holder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velmora {
namespace {

struct Count : StateBase {
    explicit Count(int n) : n(n) {}
    const int n;
};

class Counter : public Cubit<Count> {
public:
    Counter() : Cubit<Count>(std::make_shared<const Count>(0)) {}
    void set(int n) { emitNew<Count>(n); }
};

TEST(StateHolder, AListenerThatEmitsWhileBeingToldStillSeesEveryStateInOrder)
{
    Counter counter;
    QObject context;
    std::vector<int> first;
    std::vector<int> second;
    std::vector<int> newestWhileTold;
    // The first listener answers 1 with 2, and 2 with 3, while the others are still to be told.
    counter.listen(&context, [&](const Counter::StatePtr& state) {
        first.push_back(state->n);
        if (state->n < 3) {
            counter.set(state->n + 1);
        }
    });
    counter.listen(&context, [&](const Counter::StatePtr& state) {
        second.push_back(state->n);
        newestWhileTold.push_back(counter.state()->n);
    });
    // 1 is told to the first listener, which emits 2; the second listener then hears 1 while
    // `state()` is already 2. At 3 nothing more is emitted, so the newest values read are 2, 3, 3.
    counter.set(1);
    EXPECT_EQ(first, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(second, (std::vector<int>{1, 2, 3}));
    // The holder's own state had moved on; the listener was given the one it was told about.
    EXPECT_EQ(newestWhileTold, (std::vector<int>{2, 3, 3}));
}

TEST(StateHolder, BindDrawsTheCurrentStateAtOnceThenEveryLaterOne)
{
    Counter counter;
    counter.set(4);
    std::vector<int> seen;
    {
        QObject screen;
        counter.bind(&screen, [&](const Counter::StatePtr& state) { seen.push_back(state->n); });
        counter.set(5);
    }
    // The screen is gone: it is told nothing more.
    counter.set(6);
    EXPECT_EQ(seen, (std::vector<int>{4, 5}));
}

TEST(StateHolder, ABindDuringADeliveryStartsFromTheStateBeingTold)
{
    Counter counter;
    QObject context;
    QObject lateScreen;
    std::vector<int> late;
    counter.listen(&context, [&](const Counter::StatePtr& state) {
        if (state->n == 1) {
            counter.set(2); // waits until 1 has been told to everyone
            // `state()` is 2 here, but the bind draws 1, the state being told, and 2 follows from
            // the queue. Drawing the newest would show 2 before its turn.
            counter.bind(&lateScreen, [&](const Counter::StatePtr& told) { late.push_back(told->n); });
        }
    });
    counter.set(1);
    EXPECT_EQ(late, (std::vector<int>{1, 2}));
}

TEST(StateHolder, AListenerMayDeleteTheHolderWhileStatesAreWaiting)
{
    auto counter = std::make_unique<Counter>();
    QObject context;
    std::vector<int> seen;
    counter->listen(&context, [&](const Counter::StatePtr& state) {
        seen.push_back(state->n);
        if (state->n == 1) {
            counter->set(2);
            // Destroys the holder inside its own delivery. The waiting 2 is dropped with it, and
            // the delivery must not touch the holder afterwards.
            counter.reset();
        }
    });
    counter->set(1);
    EXPECT_EQ(seen, std::vector<int>{1});
}

TEST(StateHolder, ABindWhoseFirstDrawEmitsIsToldAboutBothStatesInOrder)
{
    Counter counter;
    QObject context;
    std::vector<int> bound;
    std::vector<int> other;
    counter.listen(&context, [&](const Counter::StatePtr& state) { other.push_back(state->n); });
    counter.bind(&context, [&](const Counter::StatePtr& state) {
        bound.push_back(state->n);
        // Only the draw of 0 emits, so the exchange ends at 1. `other` came in through `listen`
        // and is not told the 0.
        if (state->n == 0) {
            counter.set(1);
        }
    });
    EXPECT_EQ(bound, (std::vector<int>{0, 1}));
    EXPECT_EQ(other, std::vector<int>{1});
}

} // namespace
} // namespace velmora
