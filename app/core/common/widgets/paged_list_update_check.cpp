/*
 * Takes a refresh through three states: checking while the settle timer runs, then a countdown,
 * then ready again. run() starts the settle timer, settle() starts the countdown and tick() stops
 * it at zero, and changed() is emitted at each step so that the state can be read again.
 */
#include "core/common/widgets/paged_list_update_check.h"

#include <exception>

namespace velmora {

Q_LOGGING_CATEGORY(lcPagedList, "velmora.pagedlist")

PagedListUpdateCheck::PagedListUpdateCheck(Timing timing, QObject* parent) : QObject(parent), timing_(timing)
{
    settleTimer_.setSingleShot(true);
    settleTimer_.setInterval(timing_.settle);
    connect(&settleTimer_, &QTimer::timeout, this, &PagedListUpdateCheck::settle);
    countdownTimer_.setInterval(timing_.tick);
    connect(&countdownTimer_, &QTimer::timeout, this, &PagedListUpdateCheck::tick);
}

void PagedListUpdateCheck::run(const std::function<void()>& refresh)
{
    if (!canCheck()) {
        return;
    }
    checking_ = true;
    emit changed();
    // A std::exception from the refresh is logged and the settle timer still starts, so checking_
    // does not stay set.
    try {
        refresh();
    } catch (const std::exception& error) {
        qCWarning(lcPagedList) << "Error during refresh updates:" << error.what();
    }
    settleTimer_.start();
}

void PagedListUpdateCheck::settle()
{
    checking_ = false;
    countdown_ = timing_.cooldownSeconds;
    emit changed();
    // With a cooldown of 0 no tick is needed: canCheck() already answers true.
    if (countdown_ > 0) {
        countdownTimer_.start();
    }
}

void PagedListUpdateCheck::tick()
{
    countdown_ = std::max(0, countdown_ - 1);
    if (countdown_ == 0) {
        countdownTimer_.stop();
    }
    emit changed();
}

} // namespace velmora
