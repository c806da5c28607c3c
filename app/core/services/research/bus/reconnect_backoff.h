#pragma once

#include <chrono>
#include <functional>

namespace velmora {

// The waits of the bus's reconnection loop between two attempts.
//
// The period starts at the first delay (5 s) and doubles after each wait, up to the longest delay
// (60 s), while the server keeps refusing; reset() starts it again at the first delay (a connection
// came up, or the network is back). Each wait is its period spread at random by up to ±20 %, so the
// clients that one restarted server dropped together do not come back together; no wait is longer
// than the longest delay.
class ReconnectBackoff {
public:
    static constexpr double kSpread = 0.2;

    // A number in [0, 1): where within the spread a wait falls. Qt's global generator when none is given.
    using Random = std::function<double()>;

    ReconnectBackoff(std::chrono::milliseconds firstDelay, std::chrono::milliseconds longestDelay, Random random = {});

    // The wait before the next attempt; the one after it has twice the period.
    std::chrono::milliseconds nextWait();
    void reset();

private:
    std::chrono::milliseconds firstDelay_;
    std::chrono::milliseconds longestDelay_;
    Random random_;
    std::chrono::milliseconds period_;
};

} // namespace velmora
