#pragma once

#include "core/utils/clock.h"

#include <chrono>

namespace velmora::test {

// A clock that stands still until the test moves it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(qint64 millis = 1'767'225'600'000) : millis_(millis) {} // 2026-01-01 00:00 UTC

    qint64 currentMillis() const override { return millis_; }

    void advance(std::chrono::milliseconds by) { millis_ += by.count(); }

private:
    qint64 millis_;
};

} // namespace velmora::test
