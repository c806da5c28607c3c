#pragma once

#include "core/error/exceptions.h"
#include "core/state/state_holder.h"
#include "core/utils/completion.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace velmora {

namespace bloc_log {
// One line per event nobody handles, and per handler that throws (outside the templates, so
// coroutine frames hold no logging state).
void unhandledEvent(const char* type);
void handlerFailed(std::exception_ptr error);
} // namespace bloc_log

// How a handler treats an event that arrives while events of its kind are being handled.
enum class EventTransformer {
    Concurrent,  // every event starts at once; handlers interleave at their awaits
    Droppable,   // an event is dropped while one of its kind runs
    Sequential,  // events queue and run one after another, in arrival order
    Restartable, // every event starts at once, and the states of the earlier runs of its kind are dropped
};

// What a Bloc handler emits through: it drops the states of a run that no longer counts, because the
// holder is gone or, for a Restartable kind, a newer event of the kind has started.
template <class State>
class Emitter {
public:
    using StatePtr = std::shared_ptr<const State>;

    // `latest` is the kind's run count for a Restartable kind, else null.
    Emitter(StateHolder<State>* holder, std::shared_ptr<quint64> latest)
        : holder_(holder), latest_(std::move(latest)), run_(latest_ ? ++*latest_ : 0)
    {
    }

    // True once nothing this run emits will be shown; a handler checks it after every co_await
    // before touching its holder.
    bool isDone() const { return holder_.isNull() || (latest_ && *latest_ != run_); }

    void operator()(StatePtr state) const
    {
        if (!isDone()) {
            static_cast<StateHolder<State>*>(holder_.data())->emitState(std::move(state));
        }
    }

    template <class S, class... Args>
    void emitNew(Args&&... args) const
    {
        (*this)(std::make_shared<const S>(std::forward<Args>(args)...));
    }

private:
    QPointer<StateNotifier> holder_;
    std::shared_ptr<quint64> latest_;
    quint64 run_;
};

// Event-driven state holder: one coroutine handler per event type, each with its transformer.
// Handlers are members of the subclass that emit through the Emitter they are given; after every
// co_await they return when emitter.isDone(), since a screen may delete the holder while they wait.
//
//   on<SearchChanged>([this](auto event, auto emitter) { return search(event->text, emitter); },
//                     EventTransformer::Restartable);
template <class State, class Event>
class Bloc : public StateHolder<State> {
    static_assert(std::is_polymorphic_v<Event>, "events are told apart by their dynamic type: give the base a virtual destructor");

public:
    using EventPtr = std::shared_ptr<const Event>;
    using EventEmitter = Emitter<State>;

    ~Bloc() override
    {
        // Callers awaiting a queued event are released; it never runs.
        for (auto& [type, registration] : handlers_) {
            for (auto& queued : registration->queue) {
                queued.done->complete();
            }
            registration->queue.clear();
        }
    }

    // Runs the every-event hook (onEveryEvent), then handles the event by its kind's transformer. The
    // task ends when the event has been handled, dropped, or its holder has gone; it never throws, and
    // callers need not await it.
    QCoro::Task<> add(EventPtr event)
    {
        if (everyEvent_) {
            everyEvent_(*event, EventEmitter(this, nullptr));
        }
        const auto it = handlers_.find(std::type_index(typeid(*event)));
        if (it == handlers_.end()) {
            bloc_log::unhandledEvent(typeid(*event).name());
            co_return;
        }
        const std::shared_ptr<Registration> registration = it->second;
        if (registration->running > 0) {
            if (registration->transformer == EventTransformer::Droppable) {
                co_return;
            }
            if (registration->transformer == EventTransformer::Sequential) {
                const auto done = std::make_shared<Completion>();
                registration->queue.push_back({std::move(event), done});
                co_await done->wait();
                co_return;
            }
        }
        co_await run(registration, std::move(event));
    }

    template <class E, class... Args>
    QCoro::Task<> add(Args&&... args)
    {
        return add(std::make_shared<const E>(std::forward<Args>(args)...));
    }

protected:
    using StateHolder<State>::StateHolder;

    template <class E>
    using Handler = std::function<QCoro::Task<>(std::shared_ptr<const E>, EventEmitter)>;

    // Registers the handler of events of type E (exactly E, not its subclasses). One per type: a
    // second registration is a wiring mistake and throws std::logic_error.
    template <class E>
    void on(Handler<E> handler, EventTransformer transformer = EventTransformer::Concurrent)
    {
        static_assert(std::is_base_of_v<Event, E>, "the event belongs to this holder's family");
        const std::type_index type(typeid(E));
        if (handlers_.contains(type)) {
            throw std::logic_error(std::string("a second handler for event ") + typeid(E).name());
        }
        auto registration = std::make_shared<Registration>();
        registration->transformer = transformer;
        if (transformer == EventTransformer::Restartable) {
            registration->latest = std::make_shared<quint64>(0);
        }
        registration->handler = [handler = std::move(handler)](EventPtr event, EventEmitter emitter) {
            return handler(std::static_pointer_cast<const E>(std::move(event)), std::move(emitter));
        };
        handlers_.emplace(type, std::move(registration));
    }

    // Registers the handler member `handler` of E like on(); an error it lets out is handed with its
    // Failure to `onError`, so the operation still ends in a state of its own.
    template <class E, class Self>
    void onCatching(QCoro::Task<> (Self::*handler)(std::shared_ptr<const E>, EventEmitter),
                    std::function<void(const EventEmitter&, Failure)> onError,
                    EventTransformer transformer = EventTransformer::Concurrent)
    {
        static_assert(std::is_base_of_v<Bloc, Self>, "the handler is a member of this holder");
        on<E>(
            [self = static_cast<Self*>(this), handler, onError = std::move(onError)](
                std::shared_ptr<const E> event, EventEmitter emitter) -> QCoro::Task<> {
                // Copied into the frame: the closure's members are not read after the first await.
                const auto fail = onError;
                Failure failure;
                try {
                    co_await (self->*handler)(std::move(event), emitter);
                    co_return;
                } catch (...) {
                    failure = failureFrom(std::current_exception());
                }
                fail(emitter, std::move(failure));
            },
            transformer);
    }

    // The onError of onCatching that ends the operation in the failure state Fail.
    template <class Fail>
    static std::function<void(const EventEmitter&, Failure)> failWith()
    {
        return [](const EventEmitter& emitter, Failure failure) { emitter.template emitNew<Fail>(std::move(failure)); };
    }

    // Registers what runs for every added event, before its kind's transformer decides anything: an
    // event that is then dropped or queued has run it too. At most one; it must not throw.
    void onEveryEvent(std::function<void(const Event&, const EventEmitter&)> hook) { everyEvent_ = std::move(hook); }

private:
    struct Queued {
        EventPtr event;
        std::shared_ptr<Completion> done;
    };

    struct Registration {
        std::function<QCoro::Task<>(EventPtr, EventEmitter)> handler;
        EventTransformer transformer = EventTransformer::Concurrent;
        // Runs under way; a Sequential kind's run goes on with the queue, so it stays counted until empty.
        int running = 0;
        std::deque<Queued> queue;
        // The Restartable kind's run count: only its newest run may emit.
        std::shared_ptr<quint64> latest;
    };

    QCoro::Task<> run(std::shared_ptr<Registration> registration, EventPtr event)
    {
        QPointer<QObject> self(this);
        ++registration->running;
        std::shared_ptr<Completion> done;
        while (true) {
            try {
                co_await registration->handler(std::move(event), EventEmitter(this, registration->latest));
            } catch (...) {
                bloc_log::handlerFailed(std::current_exception());
            }
            if (!self || registration->queue.empty()) {
                break;
            }
            // Still counted as running while the previous caller is released: an event it adds queues.
            Queued next = std::move(registration->queue.front());
            registration->queue.pop_front();
            if (done) {
                done->complete();
            }
            event = std::move(next.event);
            done = std::move(next.done);
        }
        --registration->running;
        if (done) {
            done->complete();
        }
    }

    std::unordered_map<std::type_index, std::shared_ptr<Registration>> handlers_;
    std::function<void(const Event&, const EventEmitter&)> everyEvent_;
};

} // namespace velmora
