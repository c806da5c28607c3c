#pragma once

#include "core/platform/network_reachability.h"

namespace velmora::test {

// The operating system's reachability as a test sets it: change() reports a change like the system would.
class FakeNetworkReachability final : public NetworkReachability {
public:
    explicit FakeNetworkReachability(ReachabilityStatus status = ReachabilityStatus::Connected) : status_(status) {}

    ReachabilityStatus status() const override { return status_; }

    void change(ReachabilityStatus status)
    {
        status_ = status;
        emit statusChanged(status);
    }

    // How many listeners follow the changes now.
    int listeners() const { return receivers(SIGNAL(statusChanged(velmora::ReachabilityStatus))); }

private:
    ReachabilityStatus status_;
};

} // namespace velmora::test
