#pragma once

#include "core/network/connection_checker.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

#include <chrono>
#include <memory>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcConnectionChecker)

class ResearchService;

// The checker over the platform's reachability. Its access test asks the ERP server itself, at its
// base address: the one host whose reach matters here, and no third party learns when the
// application goes online.
class ConnectionCheckerImpl final : public ConnectionChecker {
public:
    // An access test that has not been answered by then counts as failed.
    static constexpr std::chrono::seconds kAccessTestTimeout{10};

    ConnectionCheckerImpl(std::shared_ptr<NetworkReachability> reachability, std::shared_ptr<ResearchService> server,
                          std::chrono::milliseconds accessTestTimeout = kAccessTestTimeout);

    std::unique_ptr<ConnectionStatusStream> status() override;

    // True when the server answers at its base address with any HTTP status; a transport failure,
    // a time-out or any other error is logged and counts as false.
    QCoro::Task<bool> verifyConnection();

private:
    std::shared_ptr<NetworkReachability> reachability_;
    std::shared_ptr<ResearchService> server_;
    std::chrono::milliseconds accessTestTimeout_;
};

} // namespace velmora
