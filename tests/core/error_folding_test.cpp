/*
 * Runs work that throws, both after a wait and before a task exists, through the two wrappers
 * resultOf and remoteCall. The first must answer a failed Result, the second must throw a
 * ServerException and log the named operation. Both are held to the same table of thrown errors,
 * compared through their described text. Successful work must come through either wrapper with its
 * value and without an error in the log.
 */
#include "core/error/remote_call.h"
#include "core/error/result_of.h"
#include "core/platform/secure_store.h"
#include "core/utils/json_reading.h"

#include "async.h"
#include "log_capture.h"
#include "thrown_errors.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>

#include <chrono>
#include <functional>
#include <stdexcept>

namespace velmora {
namespace {

Q_LOGGING_CATEGORY(lcFoldingTest, "velmora.test.folding")

const RemoteSource kSource{lcFoldingTest, "Test"};

// Work that throws after it has waited once, as a server call does.
QCoro::Task<int> throwingLater(std::function<void()> thrower)
{
    // Even a wait of zero milliseconds suspends the coroutine, so the throw happens on resumption,
    // inside the task, and not in the call that made it.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    thrower();
    co_return 0;
}

using test::thrownErrors;
using Case = test::ThrownError;

// What remoteCall threw, as a failure; a ServerException is the only thing it may throw.
Failure thrownByRemoteCall(QCoro::Task<int> call)
{
    try {
        test::await(std::move(call));
    } catch (const ServerException& error) {
        return error.failure();
    } catch (...) {
        // The marker texts here and below match no expected failure, so a wrong exception type or
        // a missing throw shows up as a failed comparison in the calling test.
        return Failure{FailureKind::Unexpected, QStringLiteral("(not a ServerException)")};
    }
    return Failure{FailureKind::Unexpected, QStringLiteral("(nothing thrown)")};
}

TEST(ErrorFolding, ARepositoryGetsEveryThrownErrorAsTheFailureOfItsKind)
{
    for (const Case& c : thrownErrors()) {
        // The lambda borrows c, which is fine because await finishes the task within this loop
        // pass.
        const Result<int> later = test::await(resultOf([&c] { return throwingLater(c.thrower); }));
        ASSERT_FALSE(later) << c.name;
        EXPECT_EQ(describe(later.error()), describe(c.expected)) << c.name;

        // Thrown while the work is being started, before it has a task.
        const Result<int> starting = test::await(resultOf([&c]() -> QCoro::Task<int> {
            // This lambda is no coroutine, as it has no co_await or co_return, so the throw leaves
            // the call itself. A wrapper that guarded only the awaiting of the task would miss it.
            c.thrower();
            return throwingLater([] {});
        }));
        ASSERT_FALSE(starting) << c.name;
        EXPECT_EQ(describe(starting.error()), describe(c.expected)) << c.name;
    }
}

TEST(ErrorFolding, ARemoteSourceThrowsEveryErrorAsServerExceptionOfItsKindAndLogsTheOperation)
{
    for (const Case& c : thrownErrors()) {
        // A fresh capture for each case keeps a line logged for an earlier error from satisfying
        // this one.
        test::LogCapture log;
        const Failure later = thrownByRemoteCall(remoteCall(kSource, "getOrders", [&c] { return throwingLater(c.thrower); }));
        EXPECT_EQ(describe(later), describe(c.expected)) << c.name;
        EXPECT_TRUE(log.contains(QStringLiteral("❌ [Test] Error in getOrders: ") + describe(c.expected))) << c.name;

        const Failure starting = thrownByRemoteCall(remoteCall(kSource, "getOrders", [&c]() -> QCoro::Task<int> {
            c.thrower();
            return throwingLater([] {});
        }));
        EXPECT_EQ(describe(starting), describe(c.expected)) << c.name;
    }
}

TEST(ErrorFolding, AValuePassesThroughBothUntouched)
{
    const auto seven = []() -> QCoro::Task<int> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        co_return 7;
    };
    const auto nothing = []() -> QCoro::Task<> { co_await QCoro::sleepFor(std::chrono::milliseconds(0)); };

    const Result<int> value = test::await(resultOf(seven));
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, 7);
    // For work without a value, success is all the Result can tell.
    EXPECT_TRUE(test::await(resultOf(nothing)));

    test::LogCapture log;
    EXPECT_EQ(test::await(remoteCall(kSource, "getOrders", seven)), 7);
    test::await(remoteCall(kSource, "notify", nothing));
    // The capture covers both remote calls above, the one with a value and the one without.
    EXPECT_FALSE(log.contains(QStringLiteral("Error in")));
}

// Work that answers a Result of its own keeps its failure as it is, rather than nesting results.
TEST(ErrorFolding, ARepositoryWorkThatAnswersAResultKeepsItsOwnFailure)
{
    // The work returns Result<int>, and resultOf gives back Result<int> as well, so a caller
    // checks for failure once.
    const auto empty = []() -> QCoro::Task<Result<int>> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        co_return fail(FailureKind::UnreadableReply, QStringLiteral("the answer holds no order"));
    };
    const Result<int> answered = test::await(resultOf(empty));
    ASSERT_FALSE(answered);
    EXPECT_EQ(describe(answered.error()), QStringLiteral("unreadable reply: the answer holds no order"));
}

} // namespace
} // namespace velmora
