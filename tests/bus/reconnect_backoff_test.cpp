#include "core/services/research/bus/reconnect_backoff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

constexpr double kTop = 0.999999; // the largest draw below 1

std::vector<milliseconds> waits(ReconnectBackoff& backoff, int count)
{
    std::vector<milliseconds> result;
    for (int i = 0; i < count; ++i) {
        result.push_back(backoff.nextWait());
    }
    return result;
}

TEST(ReconnectBackoff, ThePeriodDoublesFromFiveSecondsUpToAMinute)
{
    ReconnectBackoff backoff(5s, 60s, [] { return 0.5; }); // the middle of the spread: the period itself
    EXPECT_EQ(waits(backoff, 7), (std::vector<milliseconds>{5s, 10s, 20s, 40s, 60s, 60s, 60s}));

    // A connection came up: the next refusals start again from the first delay.
    backoff.reset();
    EXPECT_EQ(waits(backoff, 2), (std::vector<milliseconds>{5s, 10s}));
}

// Each wait falls within a fifth of its period either way, and never beyond the longest delay.
TEST(ReconnectBackoff, EachWaitIsSpreadByAtMostAFifthOfItsPeriod)
{
    struct Case {
        double draw;
        std::vector<milliseconds> expected;
    };
    const std::vector<Case> cases = {
        {0.0, {4s, 8s, 16s, 32s, 48s, 48s}},
        {0.25, {4500ms, 9s, 18s, 36s, 54s, 54s}},
        {kTop, {6s, 12s, 24s, 48s, 60s, 60s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        ReconnectBackoff backoff(5s, 60s, [&] { return c.draw; });
        EXPECT_EQ(waits(backoff, 6), c.expected);
    }
}

// Without a spread of its own, the waits are drawn at random: all within ±20 % of 5 s, and spread over
// that range rather than bunched (the chance that 500 uniform draws all miss a tenth of the range at
// either end is 2 × 0.9^500).
TEST(ReconnectBackoff, TheDefaultSpreadIsRandomWithinAFifth)
{
    std::vector<milliseconds> first;
    for (int i = 0; i < 500; ++i) {
        ReconnectBackoff backoff(5s, 60s);
        first.push_back(backoff.nextWait());
    }
    const auto [low, high] = std::minmax_element(first.begin(), first.end());
    EXPECT_GE(*low, 4s);
    EXPECT_LE(*high, 6s);
    EXPECT_LT(*low, 4200ms);
    EXPECT_GT(*high, 5800ms);
}

} // namespace
} // namespace velmora::test
