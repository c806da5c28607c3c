#pragma once

#include "core/utils/clock.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

namespace velmora {

class AuthClient;

// When the session is refreshed: `lead` before its expiry, and after a failure `retryPause` later,
// `retryCount` times.
struct TokenRefreshTimings {
    std::chrono::milliseconds lead = std::chrono::minutes(10);
    std::chrono::milliseconds retryPause = std::chrono::minutes(1);
    int retryCount = 3;
};

// Keeps the session alive: one refresh chain for the whole run. Every session the client stores
// (sign-in, sign-up, Google, a refresh, a profile update, a password change) and every restored one
// replaces the chain with one timed from its "exp"; deleting the session (sign-out) cancels it.
// A refresh runs `lead` before the expiry, at once when that moment has passed; a failed refresh is
// tried again `retryPause` later, `retryCount` times, then the chain ends until the next session.
// Nothing it logs holds a token.
class TokenRefreshScheduler : public QObject {
    Q_OBJECT
public:
    using Timings = TokenRefreshTimings;

    // Observes the client's session from now on (and stops when destroyed); the client outlives it.
    TokenRefreshScheduler(AuthClient& auth, std::shared_ptr<const Clock> clock = systemClock(), Timings timings = {});
    ~TokenRefreshScheduler() override;

    // Replaces the chain with one for this session payload (its "exp", seconds since the epoch; a
    // fraction is dropped). A payload without a numeric "exp" cancels the chain.
    void schedule(const Json& payload);
    // Ends the chain: no timer runs, and a refresh under way has no sequel.
    void cancel();

    // How long the waiting timer was set for; nothing while no timer waits.
    std::optional<std::chrono::milliseconds> pendingDelay() const;

private:
    void wait(std::chrono::milliseconds delay, int retriesLeft);
    QCoro::Task<> attempt(quint64 chain, int retriesLeft);

    AuthClient& auth_;
    std::shared_ptr<const Clock> clock_;
    Timings timings_;
    QTimer timer_;
    // The chain under way; bumped by every schedule() and cancel(), so an older attempt stops.
    quint64 chain_ = 0;
    // What the waiting timer does when it fires: a refresh with this many retries left.
    int retriesLeft_ = 0;
    std::chrono::milliseconds pendingDelay_{0};
    // The timer's delay was cut to the longest it can wait: on firing, the wait is worked out again.
    std::optional<Json> stillWaitingFor_;
};

} // namespace velmora
