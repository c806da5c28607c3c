#pragma once

#include "core/common/cubits/app_internet_connection_state.h"
#include "core/network/connection_checker.h"
#include "core/state/state_holder.h"
#include "core/utils/single_shot_timer.h"

#include <QLoggingCategory>

#include <chrono>
#include <memory>
#include <optional>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcInternetConnection)

// The application-wide connectivity status that page scaffolds turn into their notice. Statuses from
// the checker are smoothed: only the last one of a burst counts, it must stand for the debounce time,
// and only a change (or the first status) is emitted.
//
// Listening is counted, since scaffolds nest: the first startListening subscribes, the last
// stopListening unsubscribes and drops the pending status.
class AppInternetConnectionCubit final : public Cubit<AppInternetConnectionState> {
public:
    static constexpr std::chrono::seconds kDebounce{4};

    // `debounceTimer` measures the debounce time (a precise timer when none is given).
    explicit AppInternetConnectionCubit(std::shared_ptr<ConnectionChecker> checker,
                                        std::chrono::milliseconds debounce = kDebounce, QObject* parent = nullptr,
                                        std::unique_ptr<SingleShotTimer> debounceTimer = nullptr);

    void startListening();
    void stopListening();

    bool isListening() const { return subscription_ != nullptr; }

private:
    void debounceConnectionStatus(ReachabilityStatus status);
    void settle();

    std::shared_ptr<ConnectionChecker> checker_;
    // Declared after the checker: the subscription goes first.
    std::unique_ptr<ConnectionStatusStream> subscription_;
    int listeners_ = 0;
    std::chrono::milliseconds debounce_;
    std::unique_ptr<SingleShotTimer> debounceTimer_;
    std::optional<ReachabilityStatus> pending_;
};

} // namespace velmora
