#pragma once

#include "core/error/exceptions.h"
#include "core/state/operation_id.h"
#include "core/state/state_holder.h"
#include "core/utils/completion.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace velmora {

class AppUserCubit;

namespace bloc_log {
// One line per event nobody handles, and per handler that throws (outside the templates, so
// coroutine frames hold no logging state).
void unhandledEvent(const char* type);
void handlerFailed(std::exception_ptr error);
} // namespace bloc_log

namespace bloc_session {
// Calls `signedOut` at every sign-out `users` tells of, until `context` goes.
void onSignOut(AppUserCubit& users, const QObject* context, std::function<void()> signedOut);
} // namespace bloc_session

// How a handler treats an event that arrives while events of its kind are being handled.
enum class EventTransformer {
    Concurrent,  // every event starts at once; handlers interleave at their awaits
    Droppable,   // an event is dropped while one of its kind runs
    Sequential,  // events queue and run one after another, in arrival order
    Restartable, // every event starts at once, and the states of the earlier runs of its kind are dropped
};

// What a Bloc handler emits through: every state carries the operation id of the event handled, and
// the states of a run that no longer counts are dropped: the holder is gone, the person signed out
// since the event was added, or, for a Restartable kind, a newer event of the kind has started.
template <class State>
class Emitter {
public:
    // `latest` is the kind's run count for a Restartable kind, else null; `sessions` the holder's
    // sign-out count, which was `session` when the event was added.
    Emitter(StateHolder<State>* holder, OperationId operation, std::shared_ptr<quint64> latest,
            std::shared_ptr<const quint64> sessions, quint64 session)
        : holder_(holder), operation_(operation), latest_(std::move(latest)), run_(latest_ ? ++*latest_ : 0),
          sessions_(std::move(sessions)), session_(session)
    {
    }

    // True once nothing this run emits will be shown; a handler checks it after every co_await
    // before touching its holder.
    bool isDone() const { return holder_.isNull() || (latest_ && *latest_ != run_) || *sessions_ != session_; }

    template <class S, class... Args>
    void emitNew(Args&&... args) const
    {
        if (!isDone()) {
            static_cast<StateHolder<State>*>(holder_.data())
                ->emitState(makeState<S>(operation_, std::forward<Args>(args)...));
        }
    }

private:
    QPointer<StateNotifier> holder_;
    OperationId operation_;
    std::shared_ptr<quint64> latest_;
    quint64 run_;
    std::shared_ptr<const quint64> sessions_;
    quint64 session_;
};

namespace operation_detail {
// What an operation's success is told: the value, or nothing for an operation that answers none.
template <class Emit, class E, class Value>
struct OnValue {
    using type = std::function<void(const Emit&, const E&, Value)>;
};
template <class Emit, class E>
struct OnValue<Emit, E, void> {
    using type = std::function<void(const Emit&, const E&)>;
};
} // namespace operation_detail

// Event-driven state holder: one coroutine handler per event type, each with its transformer.
// An operation (a loading state, a call, the states of its value and of its failure) is declared
// once with operation(); a handler of another shape is registered with on() and emits through the
// Emitter it is given; after every co_await it returns when emitter.isDone(), since a screen may
// delete the holder while it waits.
//
//   operation<SearchChanged, SearchResults>({.loading = emits<SearchLoading>(),
//                                            .call = [search](const auto& event, auto&) { return search->call(event.text); },
//                                            .success = emits<SearchFound>(), .failure = emits<SearchFailure>(),
//                                            .transformer = EventTransformer::Restartable});
template <class State, class Event>
class Bloc : public StateHolder<State> {
    static_assert(std::is_base_of_v<EventBase, Event>, "an event family derives from EventBase");

public:
    using StatePtr = typename StateHolder<State>::StatePtr;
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
        const quint64 session = *sessions_;
        if (everyEvent_) {
            everyEvent_(*event, EventEmitter(this, event->operationId(), nullptr, sessions_, session));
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
                registration->queue.push_back({std::move(event), session, done});
                co_await done->wait();
                co_return;
            }
        }
        co_await run(registration, std::move(event), session);
    }

    template <class E, class... Args>
    QCoro::Task<> add(Args&&... args)
    {
        return add(std::make_shared<const E>(std::forward<Args>(args)...));
    }

protected:
    // A holder that lives across sign-outs: the account's own, which signs out, and the holders that
    // keep nothing of the person.
    explicit Bloc(StatePtr initial, QObject* parent = nullptr) : StateHolder<State>(initial, parent) {}

    // A holder of the person's data: at every sign-out `users` tells of, it goes back to `initial`,
    // and the runs of the events added before then emit nothing more.
    Bloc(StatePtr initial, AppUserCubit& users, QObject* parent = nullptr) : Bloc(initial, parent)
    {
        bloc_session::onSignOut(users, this, [this, initial] {
            ++*sessions_;
            this->emitState(initial);
        });
    }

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

    // The operation that an event E asks for, declared once.
    template <class E, class Value>
    struct Operation {
        // Emitted before the call; none when the operation shows no loading state of its own.
        std::function<void(const EventEmitter&, const E&)> loading;
        // Starts the work. Whatever it throws, also in starting, is its failure (failureFrom). A work
        // of several steps returns after a step when emitter.isDone(): what it answers is not shown.
        std::function<QCoro::Task<Result<Value>>(const E&, const EventEmitter&)> call;
        // Emit the state of the value, and of the failure.
        typename operation_detail::OnValue<EventEmitter, E, Value>::type success;
        std::function<void(const EventEmitter&, const E&, Failure)> failure;
        EventTransformer transformer = EventTransformer::Concurrent;
        // Work that follows the answer's state whatever it was, even when the run is done, before the
        // event counts as handled; none for most operations (sign-out empties the boxes here).
        std::function<QCoro::Task<>(const E&)> after;
    };

    // Registers the operation as the handler of E: its loading state, the call, then the state of
    // its value or its failure, unless the run is done by then (emitter.isDone()), then its `after`.
    template <class E, class Value>
    void operation(Operation<E, Value> declared)
    {
        const auto shared = std::make_shared<const Operation<E, Value>>(std::move(declared));
        on<E>([shared](std::shared_ptr<const E> event,
                       EventEmitter emitter) { return runOperation(shared, std::move(event), std::move(emitter)); },
              shared->transformer);
    }

    // An operation's loading, success or failure that emits the state S made of what it is told
    // (nothing, the value, or the failure).
    template <class S>
    static auto emits()
    {
        return [](const EventEmitter& emitter, const auto&, auto&&... told) {
            emitter.template emitNew<S>(std::forward<decltype(told)>(told)...);
        };
    }

    // Registers what runs for every added event, before its kind's transformer decides anything: an
    // event that is then dropped or queued has run it too. At most one; it must not throw.
    void onEveryEvent(std::function<void(const Event&, const EventEmitter&)> hook) { everyEvent_ = std::move(hook); }

private:
    struct Queued {
        EventPtr event;
        quint64 session;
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

    template <class E, class Value>
    static QCoro::Task<> runOperation(std::shared_ptr<const Operation<E, Value>> operation,
                                      std::shared_ptr<const E> event, EventEmitter emitter)
    {
        if (operation->loading) {
            operation->loading(emitter, *event);
        }
        std::optional<Result<Value>> answer;
        try {
            auto work = operation->call(*event, emitter);
            answer.emplace(co_await std::move(work));
        } catch (...) {
            answer.emplace(std::unexpected(failureFrom(std::current_exception())));
        }
        if (!emitter.isDone()) {
            if (!*answer) {
                operation->failure(emitter, *event, std::move(answer->error()));
            } else if constexpr (std::is_void_v<Value>) {
                operation->success(emitter, *event);
            } else {
                operation->success(emitter, *event, std::move(**answer));
            }
        }
        if (operation->after) {
            co_await operation->after(*event);
        }
    }

    QCoro::Task<> run(std::shared_ptr<Registration> registration, EventPtr event, quint64 session)
    {
        QPointer<QObject> self(this);
        ++registration->running;
        std::shared_ptr<Completion> done;
        while (true) {
            try {
                const OperationId operation = event->operationId();
                co_await registration->handler(std::move(event),
                                               EventEmitter(this, operation, registration->latest, sessions_, session));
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
            session = next.session;
            done = std::move(next.done);
        }
        --registration->running;
        if (done) {
            done->complete();
        }
    }

    std::unordered_map<std::type_index, std::shared_ptr<Registration>> handlers_;
    std::function<void(const Event&, const EventEmitter&)> everyEvent_;
    // The sign-outs heard so far: an event added before the latest one emits nothing.
    std::shared_ptr<quint64> sessions_ = std::make_shared<quint64>(0);
};

} // namespace velmora
