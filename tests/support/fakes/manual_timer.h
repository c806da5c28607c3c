#pragma once

#include "core/utils/single_shot_timer.h"

#include <chrono>
#include <optional>

namespace velmora::test {

// A wait that ends when the test says so.
class ManualTimer final : public SingleShotTimer {
public:
    void start(std::chrono::milliseconds interval) override { running = interval; }
    void stop() override { running.reset(); }

    // Ends a running wait as if its time were up; false when none runs.
    bool fire()
    {
        if (!running) {
            return false;
        }
        running.reset();
        emit fired();
        return true;
    }

    // The interval of the running wait; nothing while none runs.
    std::optional<std::chrono::milliseconds> running;
};

} // namespace velmora::test
