#pragma once

#include <QDateTime>

namespace velmora::standin {

// The stand-in's time, in seconds since the epoch. Tests move it forward to expire codes and tokens
// without waiting.
class Clock {
public:
    double now() const { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 + offsetSeconds_; }
    void advance(double seconds) { offsetSeconds_ += seconds; }

private:
    double offsetSeconds_ = 0;
};

} // namespace velmora::standin
