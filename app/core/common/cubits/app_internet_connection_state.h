#pragma once

#include "core/state/state_holder.h"
#include <QDateTime>
#include <QString>

namespace velmora {

class AppInternetConnectionState : public StateBase {};

// No status known yet.
class AppInternetConnectionInitial final : public AppInternetConnectionState {};

// A settled status. Equality and hash look at the two flags only, never at the time of creation.
class AppInternetConnectionStatus final : public AppInternetConnectionState {
public:
    explicit AppInternetConnectionStatus(bool isConnected, QDateTime timestamp = QDateTime::currentDateTime())
        : isConnected(isConnected), timestamp(std::move(timestamp))
    {
    }

    const bool isConnected;
    // Always false: every status is a confirmed one.
    const bool isValidating = false;
    const QDateTime timestamp;

    QString toString() const;

    friend bool operator==(const AppInternetConnectionStatus& a, const AppInternetConnectionStatus& b)
    {
        return a.isConnected == b.isConnected && a.isValidating == b.isValidating;
    }
};

size_t qHash(const AppInternetConnectionStatus& status, size_t seed = 0);

} // namespace velmora
