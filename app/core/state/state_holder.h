#pragma once

#include <QObject>

#include <memory>

namespace velmora {

// The signal half of every state holder (a template cannot carry Q_OBJECT).
class StateNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Emitted on every new state, equal or not: listeners read state() and redraw.
    void stateChanged();
};

// Base of every `...Cubit` and `...Bloc`: holds the current, immutable state of one state family.
template <class State>
class StateHolder : public StateNotifier {
public:
    using StatePtr = std::shared_ptr<const State>;

    const StatePtr& state() const { return state_; }

    // The current state as one member of its family, or null when it is another one.
    template <class S>
    const S* stateAs() const
    {
        return dynamic_cast<const S*>(state_.get());
    }

protected:
    explicit StateHolder(StatePtr initial, QObject* parent = nullptr)
        : StateNotifier(parent), state_(std::move(initial))
    {
    }

    void emitState(StatePtr next)
    {
        state_ = std::move(next);
        emit stateChanged();
    }

    template <class S, class... Args>
    void emitNew(Args&&... args)
    {
        emitState(std::make_shared<const S>(std::forward<Args>(args)...));
    }

private:
    StatePtr state_;
};

// Method-driven holders: their public methods compute and emit states.
template <class State>
using Cubit = StateHolder<State>;

} // namespace velmora
