#pragma once

#include <QtGlobal>

#include <memory>

namespace velmora {

// The time source of rules that depend on the wall clock (cache age, expiries), so tests can move it.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since 1970-01-01 UTC.
    virtual qint64 currentMillis() const = 0;
};

class SystemClock final : public Clock {
public:
    qint64 currentMillis() const override;
};

// The one shared wall clock.
std::shared_ptr<const Clock> systemClock();

} // namespace velmora
