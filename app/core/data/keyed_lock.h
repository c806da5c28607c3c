#pragma once

#include <QString>

#include <coroutine>
#include <deque>
#include <memory>
#include <unordered_map>

namespace velmora {

// Lets coroutines take turns per key: while one holds a key, the next callers for that key wait, in
// arrival order; other keys run freely. Waiters resume through the event loop, never inside the
// holder's release.
class KeyedLock {
    using Waiters = std::deque<std::coroutine_handle<>>;
    using Held = std::unordered_map<QString, Waiters>; // a present key is held; its value queues the waiters

public:
    // Holds the key until it is destroyed.
    class [[nodiscard]] Guard {
    public:
        Guard(Guard&& other) noexcept = default;
        Guard& operator=(Guard&&) = delete;
        ~Guard();

    private:
        friend class KeyedLock;
        Guard(std::shared_ptr<Held> held, QString key) : held_(std::move(held)), key_(std::move(key)) {}

        std::shared_ptr<Held> held_;
        QString key_;
    };

    class Acquire {
    public:
        bool await_ready();
        void await_suspend(std::coroutine_handle<> waiter);
        Guard await_resume() { return Guard(held_, key_); }

    private:
        friend class KeyedLock;
        Acquire(std::shared_ptr<Held> held, QString key) : held_(std::move(held)), key_(std::move(key)) {}

        std::shared_ptr<Held> held_;
        QString key_;
    };

    // co_await it for a Guard of the key.
    Acquire acquire(QString key) { return Acquire(held_, std::move(key)); }

private:
    std::shared_ptr<Held> held_ = std::make_shared<Held>();
};

} // namespace velmora
