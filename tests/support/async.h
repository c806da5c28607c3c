#pragma once

// Running coroutines and waiting for signals inside a test body, with a deadline.

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QSignalSpy>
#include <QString>
#include <QTimer>

#include <chrono>
#include <exception>
#include <optional>
#include <type_traits>

namespace velmora::test {

inline constexpr std::chrono::milliseconds kDefaultTimeout{20'000};

// Runs the task to completion on the event loop and returns its value (or rethrows its exception).
// A task that does not finish in time aborts the test program: its frame still refers to this one.
template <class T>
T await(QCoro::Task<T> task, std::chrono::milliseconds timeout = kDefaultTimeout)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    // The lambda is named: a coroutine lambda's captures live in the closure, not in the coroutine
    // frame, so a temporary closure would be gone when the task resumes.
    auto body = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
            } else {
                result.emplace(co_await task);
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto runner = body();
    if (!done) {
        QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!done) {
        qFatal("test task did not finish within %lld ms", static_cast<long long>(timeout.count()));
    }
    if (error) {
        std::rethrow_exception(error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*result);
    }
}

// Spins the event loop until the predicate holds or the deadline passes; returns the predicate's value.
template <class Predicate>
bool waitUntil(Predicate&& predicate, std::chrono::milliseconds timeout = kDefaultTimeout)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (predicate()) {
            loop.quit();
        }
    });
    if (predicate()) {
        return true;
    }
    poll.start(5);
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    loop.exec();
    return predicate();
}

// Waits for one more emission of the signal; false when none came in time.
template <class Object, class Signal>
bool waitForSignal(Object* sender, Signal signal, std::chrono::milliseconds timeout = kDefaultTimeout)
{
    QSignalSpy spy(sender, signal);
    return spy.wait(int(timeout.count()));
}

} // namespace velmora::test
