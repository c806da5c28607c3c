/*
 * Derives each wait from the current period and a random factor, then doubles the period for the
 * next call.
 */
#include "core/services/research/bus/reconnect_backoff.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace velmora {

ReconnectBackoff::ReconnectBackoff(std::chrono::milliseconds firstDelay, std::chrono::milliseconds longestDelay,
                                   Random random)
    : firstDelay_(firstDelay),
      longestDelay_(longestDelay),
      random_(random ? std::move(random) : Random([] { return QRandomGenerator::global()->generateDouble(); })),
      period_(firstDelay)
{
}

std::chrono::milliseconds ReconnectBackoff::nextWait()
{
    // Draws of 0 and 0.5 give factors 0.8 and 1.0, so a 5 s period waits 4 s or 5 s.
    const double factor = 1.0 - kSpread + 2.0 * kSpread * random_();
    const auto spread = std::chrono::milliseconds(std::llround(double(period_.count()) * factor));
    period_ = std::min(period_ * 2, longestDelay_);
    // With period and limit both 60 s, waits fall between 48 s and 60 s.
    return std::min(spread, longestDelay_);
}

void ReconnectBackoff::reset()
{
    period_ = firstDelay_;
}

} // namespace velmora
