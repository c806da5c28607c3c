#pragma once

#include "core/state/state_holder.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcBloc)

// How a handler treats an event that arrives while events of its kind are being handled.
enum class EventTransformer {
    Concurrent, // every event starts at once; handlers interleave at their awaits
    Droppable,  // an event is dropped while one of its kind runs
    Sequential, // events queue and run one after another, in arrival order
};

// Event-driven state holder: one coroutine handler per event type, each with its transformer.
// Handlers are members of the subclass; after every co_await they check a QPointer to themselves
// before touching the holder, since a screen may delete it while they wait.
template <class State, class Event>
class Bloc : public StateHolder<State> {
public:
    using EventPtr = std::shared_ptr<const Event>;

    void add(EventPtr event)
    {
        const auto it = handlers_.find(std::type_index(typeid(*event)));
        if (it == handlers_.end()) {
            qCWarning(lcBloc) << "no handler for event" << typeid(*event).name();
            return;
        }
        const auto& registration = it->second;
        if (registration->running > 0) {
            if (registration->transformer == EventTransformer::Droppable) {
                return;
            }
            if (registration->transformer == EventTransformer::Sequential) {
                registration->queue.push_back(std::move(event));
                return;
            }
        }
        run(registration, std::move(event));
    }

    template <class E, class... Args>
    void add(Args&&... args)
    {
        add(std::make_shared<const E>(std::forward<Args>(args)...));
    }

protected:
    using StateHolder<State>::StateHolder;

    template <class E>
    void on(std::function<QCoro::Task<>(std::shared_ptr<const E>)> handler,
            EventTransformer transformer = EventTransformer::Concurrent)
    {
        auto registration = std::make_shared<Registration>();
        registration->transformer = transformer;
        registration->handler = [handler = std::move(handler)](EventPtr event) {
            return handler(std::static_pointer_cast<const E>(std::move(event)));
        };
        handlers_[std::type_index(typeid(E))] = std::move(registration);
    }

private:
    struct Registration {
        std::function<QCoro::Task<>(EventPtr)> handler;
        EventTransformer transformer = EventTransformer::Concurrent;
        int running = 0;
        std::deque<EventPtr> queue;
    };

    // Started and not awaited: QCoro frees the frame when the handler ends.
    QCoro::Task<> run(std::shared_ptr<Registration> registration, EventPtr event)
    {
        QPointer<QObject> self(this);
        ++registration->running;
        try {
            co_await registration->handler(std::move(event));
        } catch (const std::exception& e) {
            qCWarning(lcBloc) << "❌ event handler failed:" << e.what();
        }
        --registration->running;
        if (!self || registration->transformer != EventTransformer::Sequential || registration->queue.empty()) {
            co_return;
        }
        EventPtr next = std::move(registration->queue.front());
        registration->queue.pop_front();
        run(registration, std::move(next));
    }

    std::unordered_map<std::type_index, std::shared_ptr<Registration>> handlers_;
};

} // namespace velmora
