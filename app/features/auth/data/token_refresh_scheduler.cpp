/*
 * Refreshes the session shortly before it expires and retries when that fails. The client's
 * session observer passes each stored payload to schedule(), which either starts attempt() at once
 * or sets the single timer; when the timer fires it calls attempt(), or schedule() again if the
 * wait had been cut short. A refresh that succeeds comes back through the observer, while one that
 * fails sets the timer for the next try. The number in chain_ ties a running attempt to the
 * session it was started for.
 */
#include "features/auth/data/token_refresh_scheduler.h"

#include "core/error/exceptions.h"
#include "core/services/research/api/auth_client.h"
#include "core/utils/json_reading.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

using std::chrono::milliseconds;

// The longest a QTimer waits in one go.
constexpr milliseconds kLongestWait{std::numeric_limits<int>::max()};

// The expiry in whole seconds since the epoch; none when "exp" is not a usable number.
std::optional<qint64> expirySeconds(const Json& payload)
{
    const Json* expiry = json::find(payload, "exp");
    if (!expiry || !expiry->is_number()) {
        return std::nullopt;
    }
    // Far beyond any real expiry: kept within what the arithmetic below can hold.
    constexpr double kFurthest = 1e12;
    // Clamping comes before the cast because converting a double outside the range of qint64 is
    // undefined. An expiry of 1700000000.9 becomes 1700000000, and the limit of 1e12 seconds is
    // 1e15 milliseconds, which still fits.
    return qint64(std::clamp(std::trunc(expiry->get<double>()), -kFurthest, kFurthest));
}

} // namespace

TokenRefreshScheduler::TokenRefreshScheduler(AuthClient& auth, std::shared_ptr<const Clock> clock, Timings timings)
    : auth_(auth), clock_(std::move(clock)), timings_(timings)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (stillWaitingFor_) {
            // Moved out first, since schedule() begins with cancel(), which resets
            // stillWaitingFor_ and would destroy the payload it was still reading.
            const Json payload = std::move(*stillWaitingFor_);
            schedule(payload);
        } else {
            attempt(chain_, retriesLeft_);
        }
    });
    auth_.observeSession([this](const std::optional<Json>& payload) {
        if (payload) {
            schedule(*payload);
        } else {
            cancel();
        }
    });
}

TokenRefreshScheduler::~TokenRefreshScheduler()
{
    // The observer holds a bare this, so it is replaced by an empty one before the object goes
    // away.
    auth_.observeSession({});
}

void TokenRefreshScheduler::schedule(const Json& payload)
{
    cancel();
    const auto expiry = expirySeconds(payload);
    if (!expiry) {
        qCWarning(lcAuth).noquote() << "❌ [Auth] The session has no expiry; it will not be refreshed.";
        return;
    }
    // With the default lead of 10 minutes, a token that expires in 60 minutes gives 3,000,000 ms,
    // or 50 minutes; one that expires in 5 minutes gives minus 5 minutes and is refreshed at once.
    const milliseconds delay = milliseconds(*expiry * 1000 - clock_->currentMillis()) - timings_.lead;
    if (delay < milliseconds::zero()) {
        qCDebug(lcAuth).noquote() << "⚠️ [Auth] Token is close to or has already expired. Refreshing immediately...";
        // The returned task is dropped on purpose: a QCoro coroutine starts immediately and runs
        // on without an owner.
        attempt(chain_, timings_.retryCount);
        return;
    }
    qCDebug(lcAuth).noquote() << QStringLiteral("⏳ [Auth] Scheduling token refresh in %1 seconds...")
                                     .arg(std::chrono::duration_cast<std::chrono::seconds>(delay).count());
    // A session of 30 days needs 2,591,400,000 ms, more than the 2,147,483,647 a timer can take.
    // The payload is kept, the timer runs for the maximum, and schedule() then works out the
    // remaining five days or so. This must follow cancel(), which clears the field.
    if (delay > kLongestWait) {
        stillWaitingFor_ = payload;
    }
    wait(std::min(delay, kLongestWait), timings_.retryCount);
}

void TokenRefreshScheduler::cancel()
{
    // Stopping the timer does not reach an attempt suspended in its co_await; the new number makes
    // that attempt see itself as outdated when it resumes with an error.
    ++chain_;
    timer_.stop();
    stillWaitingFor_.reset();
}

std::optional<std::chrono::milliseconds> TokenRefreshScheduler::pendingDelay() const
{
    return timer_.isActive() ? std::optional(pendingDelay_) : std::nullopt;
}

void TokenRefreshScheduler::wait(milliseconds delay, int retriesLeft)
{
    retriesLeft_ = retriesLeft;
    pendingDelay_ = delay;
    timer_.start(delay);
}

QCoro::Task<> TokenRefreshScheduler::attempt(quint64 chain, int retriesLeft)
{
    // The scheduler may be destroyed while the refresh is awaited, so after the co_await no member
    // may be touched until self has been checked.
    QPointer<TokenRefreshScheduler> self(this);
    qCDebug(lcAuth).noquote() << "🔄 [Auth] Refreshing token using refresh token...";
    QString error;
    try {
        // A stored answer reschedules the chain through the session observer.
        co_await auth_.loginWithRefreshToken();
        if (self) {
            qCDebug(lcAuth).noquote() << "✅ [Auth] Token refreshed successfully.";
        }
        co_return;
    } catch (...) {
        error = errorText(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    // A newer session, or a sign-out, took over meanwhile: this chain has no sequel.
    if (chain != chain_) {
        qCDebug(lcAuth).noquote() << "⚠️ [Auth] Token refresh dropped: " + error;
        co_return;
    }
    qCDebug(lcAuth).noquote() << "❌ [Auth] Failed to refresh token: " + error;
    if (retriesLeft < 1) {
        qCWarning(lcAuth).noquote() << "❌ [Auth] Token refresh failed after multiple attempts: " + error;
        co_return;
    }
    qCDebug(lcAuth).noquote() << QStringLiteral("❌ [Auth] Token refresh failed. Retrying in 1 minute... (%1 retries left)")
                                     .arg(retriesLeft);
    // With a retryCount of 3, the first attempt has 3 retries left and the following ones 2, 1 and
    // 0, so four attempts fail before the chain ends.
    wait(timings_.retryPause, retriesLeft - 1);
}

} // namespace velmora
