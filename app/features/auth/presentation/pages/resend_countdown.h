#pragma once

#include "core/utils/single_shot_timer.h"

#include <QObject>

#include <chrono>

namespace velmora {

// How often a new code may be asked for: at most `maxAttempts` presses, the n-th followed by a wait
// of truncate(n × multiplier) × `baseWait`, counted down once a second.
class ResendCountdown : public QObject {
    Q_OBJECT
public:
    struct Settings {
        int maxAttempts = 3;
        std::chrono::seconds baseWait{30};
        double multiplier = 2.0;
    };

    static constexpr std::chrono::seconds kTick{1};

    // Ticks with `ticker` (taken; a real one-second wait when none).
    explicit ResendCountdown(Settings settings, SingleShotTimer* ticker = nullptr, QObject* parent = nullptr);

    // Whether a press is allowed now: the limit not reached and no wait running.
    bool canPress() const;
    // Counts a press and sets its wait; false, changing nothing, when no press is allowed now. The
    // press that reaches the limit marks it reached.
    bool press();
    // (Re)starts counting the wait down, one second a tick; the tick after the wait reached 0 stops.
    void start();

    int attempts() const { return attempts_; }
    int attemptsLeft() const { return settings_.maxAttempts - attempts_; }
    int secondsLeft() const { return secondsLeft_; }
    bool limitReached() const { return limitReached_; }
    bool ticking() const { return ticking_; }

signals:
    void changed();

private:
    void tick();

    Settings settings_;
    SingleShotTimer* ticker_;
    int attempts_ = 0;
    int secondsLeft_ = 0;
    bool limitReached_ = false;
    bool ticking_ = false;
};

} // namespace velmora
