/*
 * Sets up the timer to fire once and forwards its timeout as the fired() signal.
 */
#include "core/utils/single_shot_timer.h"

namespace velmora {

PreciseSingleShotTimer::PreciseSingleShotTimer(QObject* parent) : SingleShotTimer(parent)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SingleShotTimer::fired);
}

} // namespace velmora
