#pragma once

#include "core/platform/network_reachability.h"

#include <QLoggingCategory>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcReachability)

// Reachability from Qt's network information backend (NetworkManager on Linux, the system's own
// service on Windows). Every state but "disconnected" counts as connected: the server may sit on the
// local site, and the connection checker's access test has the last word anyway. Without a backend
// there is nothing to watch: the status stays connected and only the access test decides.
class DesktopNetworkReachability final : public NetworkReachability {
    Q_OBJECT
public:
    explicit DesktopNetworkReachability(QObject* parent = nullptr);

    ReachabilityStatus status() const override { return status_; }

private:
    void update(ReachabilityStatus status);

    ReachabilityStatus status_ = ReachabilityStatus::Connected;
};

} // namespace velmora
