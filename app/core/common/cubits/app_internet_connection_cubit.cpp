/*
 * Turns the raw stream of reachability statuses into a calm online or offline state. Each status
 * is parked in pending_ and starts the debounce timer; when the timer fires, settle() emits the
 * parked status if it differs from the current state. The subscription exists only between the
 * first start and the matching last stop.
 */
#include "core/common/cubits/app_internet_connection_cubit.h"

namespace velmora {

Q_LOGGING_CATEGORY(lcInternetConnection, "velmora.connectivity")

AppInternetConnectionCubit::AppInternetConnectionCubit(std::shared_ptr<ConnectionChecker> checker,
                                                       std::chrono::milliseconds debounce, QObject* parent,
                                                       std::unique_ptr<SingleShotTimer> debounceTimer)
    : Cubit<AppInternetConnectionState>(std::make_shared<const AppInternetConnectionInitial>(), parent),
      checker_(std::move(checker)),
      debounce_(debounce),
      debounceTimer_(debounceTimer ? std::move(debounceTimer) : std::make_unique<PreciseSingleShotTimer>())
{
    connect(debounceTimer_.get(), &SingleShotTimer::fired, this, &AppInternetConnectionCubit::settle);
}

void AppInternetConnectionCubit::startListening()
{
    if (++listeners_ > 1) {
        return;
    }
    qCDebug(lcInternetConnection).noquote() << "[AppInternetConnectionCubit] Listening to internet connection status";
    subscription_ = checker_->status();
    connect(subscription_.get(), &ConnectionStatusStream::statusDelivered, this, [this](ReachabilityStatus status) {
        qCDebug(lcInternetConnection).noquote()
            << "[AppInternetConnectionCubit] Internet status: " + reachabilityText(status);
        debounceConnectionStatus(status);
    });
}

void AppInternetConnectionCubit::stopListening()
{
    // A stop without a matching start is ignored, so the count cannot fall below 0.
    if (listeners_ == 0 || --listeners_ > 0) {
        return;
    }
    qCDebug(lcInternetConnection).noquote() << "[AppInternetConnectionCubit] Stopping internet connection listener";
    subscription_.reset();
    debounceTimer_->stop();
    // The last emitted state stays: after a new start, the same status is not emitted again.
    pending_.reset();
}

void AppInternetConnectionCubit::debounceConnectionStatus(ReachabilityStatus status)
{
    pending_ = status;
    // With 4 seconds, Connected at 0 s and another status at 2 s lead to one result, the second,
    // at 6 s.
    debounceTimer_->start(debounce_);
}

void AppInternetConnectionCubit::settle()
{
    if (!pending_) {
        return;
    }
    // Every status other than Connected counts as offline.
    const bool connected = *pending_ == ReachabilityStatus::Connected;
    pending_.reset();
    if (const auto* current = stateAs<AppInternetConnectionStatus>(); current && current->isConnected == connected) {
        return;
    }
    emitNew<AppInternetConnectionStatus>(connected);
}

} // namespace velmora
