#pragma once

#include "core/state/operation_id.h"

#include <QObject>

#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace velmora {

// The root of every state family. A family is a small hierarchy of siblings under one base
// (`...Initial`, `...Loading`, `...Success`, `...Failure`), each state immutable once emitted.
class StateBase {
public:
    virtual ~StateBase() = default;

    // The request whose operation emitted this state; 0 for a state no request caused (the initial
    // state, a reset, a method-driven holder's states).
    OperationId operationId() const { return operationId_; }

private:
    template <class S, class... Args>
    friend std::shared_ptr<const S> makeState(OperationId operation, Args&&... args);

    OperationId operationId_ = 0;
};

// A new state S made of `args`, which the request `operation` caused.
template <class S, class... Args>
std::shared_ptr<const S> makeState(OperationId operation, Args&&... args)
{
    auto state = std::make_shared<S>(std::forward<Args>(args)...);
    static_cast<StateBase&>(*state).operationId_ = operation;
    return state;
}

using AnyStatePtr = std::shared_ptr<const StateBase>;

// The signal half of every state holder (a template cannot carry Q_OBJECT), and the delivery order.
class StateNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Every new state, equal or not, in the order emitted. A state emitted while listeners are being
    // told about another waits until all of them have been told: each listener sees every state, in order.
    void stateChanged(const velmora::AnyStatePtr& state);

protected:
    explicit StateNotifier(AnyStatePtr initial, QObject* parent) : QObject(parent), told_(std::move(initial)) {}

    void notify(AnyStatePtr state);
    // Calls `tell` with the state listeners were last told about, as part of the delivery order: a
    // state emitted meanwhile reaches every listener after it.
    void tellNow(const std::function<void(const AnyStatePtr&)>& tell);

private:
    void deliverPending();

    AnyStatePtr told_;
    std::deque<AnyStatePtr> pending_;
    bool delivering_ = false;
};

template <class State>
class Emitter;

// A screen's hold on the answers to one request of its own (StateHolder::bindOwn): while it is kept,
// the listener hears the states of that request alone. Dropping it, or keeping the hold on a newer
// request in its place, ends the listening.
class OwnAnswers {
public:
    OwnAnswers() = default;
    explicit OwnAnswers(QMetaObject::Connection connection) : connection_(std::move(connection)) {}
    OwnAnswers(OwnAnswers&& other) noexcept : connection_(std::exchange(other.connection_, {})) {}
    OwnAnswers& operator=(OwnAnswers&& other) noexcept
    {
        if (this != &other) {
            QObject::disconnect(connection_);
            connection_ = std::exchange(other.connection_, {});
        }
        return *this;
    }
    ~OwnAnswers() { QObject::disconnect(connection_); }

private:
    QMetaObject::Connection connection_;
};

// Base of every `...Cubit` and `...Bloc`: holds the current, immutable state of one state family.
template <class State>
class StateHolder : public StateNotifier {
    static_assert(std::is_base_of_v<StateBase, State>, "a state family derives from StateBase");

public:
    using StatePtr = std::shared_ptr<const State>;

    // The newest state. A listener reads the state it is given instead: while it is told about one
    // state, a newer one may already be here.
    const StatePtr& state() const { return state_; }

    // The current state as one member of its family, or null when it is another one.
    template <class S>
    const S* stateAs() const
    {
        return dynamic_cast<const S*>(state_.get());
    }

    // Calls `listener(state)` for every later state, until `context` (usually the screen) is destroyed.
    template <class Listener>
    QMetaObject::Connection listen(const QObject* context, Listener listener)
    {
        static_assert(std::is_invocable_v<Listener&, const StatePtr&>, "a listener takes the state (StatePtr)");
        return connect(this, &StateNotifier::stateChanged, context,
                       [listener = std::move(listener)](const AnyStatePtr& state) mutable {
                           listener(std::static_pointer_cast<const State>(state));
                       });
    }

    // listen(), and the listener is called at once with the current state: a screen draws itself
    // from a holder in one line.
    template <class Listener>
    QMetaObject::Connection bind(const QObject* context, Listener listener)
    {
        QMetaObject::Connection connection = listen(context, listener);
        tellNow([&listener](const AnyStatePtr& state) { listener(std::static_pointer_cast<const State>(state)); });
        return connection;
    }

    // bind() for the answers to one request: `listener` hears the states whose operation id is
    // `request` (the current state too, when it is one), while the hold is kept and `context` lives.
    // A screen binds each request it sends this way, so another sender's answer never passes for its own.
    template <class Listener>
    [[nodiscard]] OwnAnswers bindOwn(const QObject* context, OperationId request, Listener listener)
    {
        static_assert(std::is_invocable_v<Listener&, const StatePtr&>, "a listener takes the state (StatePtr)");
        return OwnAnswers(bind(context, [request, listener = std::move(listener)](const StatePtr& state) mutable {
            if (state->operationId() == request) {
                listener(state);
            }
        }));
    }

protected:
    explicit StateHolder(StatePtr initial, QObject* parent = nullptr) : StateNotifier(initial, parent), state_(initial)
    {
    }

    void emitState(StatePtr next)
    {
        state_ = next;
        notify(std::move(next));
    }

    template <class S, class... Args>
    void emitNew(Args&&... args)
    {
        emitState(makeState<S>(0, std::forward<Args>(args)...));
    }

private:
    friend class Emitter<State>;

    StatePtr state_;
};

// Method-driven holders: their public methods compute and emit states.
template <class State>
using Cubit = StateHolder<State>;

} // namespace velmora
