#pragma once

#include <QObject>

namespace velmora {

// What the operating system says about the way out to the network. Connected only means that a
// route may exist: the connection checker confirms it against the server before believing it.
enum class ReachabilityStatus { Connected, Disconnected };

// "connected" or "disconnected", for log lines.
inline QString reachabilityText(ReachabilityStatus status)
{
    return status == ReachabilityStatus::Connected ? QStringLiteral("connected") : QStringLiteral("disconnected");
}

// The operating system's reachability: the current status and a signal on each change.
class NetworkReachability : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual ReachabilityStatus status() const = 0;

signals:
    void statusChanged(velmora::ReachabilityStatus status);
};

} // namespace velmora
