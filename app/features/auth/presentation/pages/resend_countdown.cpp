/*
 * Limits repeated code requests by counting presses and running a wait down on a single-shot
 * timer. press() only sets the wait; start() must follow it, or the seconds never fall.
 */
#include "features/auth/presentation/pages/resend_countdown.h"

namespace velmora {

ResendCountdown::ResendCountdown(Settings settings, SingleShotTimer* ticker, QObject* parent)
    : QObject(parent), settings_(settings), ticker_(ticker ? ticker : new PreciseSingleShotTimer)
{
    ticker_->setParent(this);
    connect(ticker_, &SingleShotTimer::fired, this, &ResendCountdown::tick);
}

bool ResendCountdown::canPress() const
{
    return !limitReached_ && secondsLeft_ <= 0 && attempts_ < settings_.maxAttempts;
}

bool ResendCountdown::press()
{
    if (!canPress()) {
        return false;
    }
    ++attempts_;
    // With the defaults, the first press waits 2 × 30 = 60 seconds and the second 120.
    const auto factor = static_cast<int>(attempts_ * settings_.multiplier);
    secondsLeft_ = factor * int(settings_.baseWait.count());
    limitReached_ = attempts_ >= settings_.maxAttempts;
    emit changed();
    return true;
}

void ResendCountdown::start()
{
    ticker_->stop();
    ticking_ = true;
    ticker_->start(kTick);
}

void ResendCountdown::tick()
{
    if (secondsLeft_ < 1) {
        ticking_ = false;
        return;
    }
    --secondsLeft_;
    // The timer fires once per start, so each tick arms the next.
    ticker_->start(kTick);
    emit changed();
}

} // namespace velmora
