#pragma once

#include "core/platform/network_reachability.h"

#include <QObject>

#include <memory>

namespace velmora {

// One listener's own pass over the reachability changes, each one confirmed before it is delivered.
// The listener ends its pass by deleting the stream: nothing is delivered after that, not even the
// result of an access test that was still running.
class ConnectionStatusStream : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void statusDelivered(velmora::ReachabilityStatus status);
};

// Turns the platform's reachability changes into confirmed statuses.
class ConnectionChecker {
public:
    virtual ~ConnectionChecker() = default;

    // A new pass for one listener: it starts with the current status, then follows every change; a
    // connected one is delivered as connected only when the access test passes, else as disconnected.
    // A status is dropped when a newer change came before its test ended: the listener never hears
    // an older status after a newer one. Nothing is delivered during this call.
    virtual std::unique_ptr<ConnectionStatusStream> status() = 0;
};

} // namespace velmora
