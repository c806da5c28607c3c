/*
 * Reduces Qt's reachability levels to connected or disconnected and announces only real changes
 * between the two. The constructor takes the current level as the starting status, then each
 * backend signal passes through statusOf() into update(), which stores the new status before
 * emitting it.
 */
#include "core/platform/desktop/desktop_network_reachability.h"

#include <QNetworkInformation>

namespace velmora {

Q_LOGGING_CATEGORY(lcReachability, "velmora.platform.reachability")

namespace {

ReachabilityStatus statusOf(QNetworkInformation::Reachability reachability)
{
    // Unknown, Local and Site count as connected too.
    return reachability == QNetworkInformation::Reachability::Disconnected ? ReachabilityStatus::Disconnected
                                                                           : ReachabilityStatus::Connected;
}

} // namespace

DesktopNetworkReachability::DesktopNetworkReachability(QObject* parent) : NetworkReachability(parent)
{
    // Returning here leaves the status at its initial Connected, and statusChanged is never
    // emitted.
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        qCInfo(lcReachability).noquote()
            << "[Reachability] This system reports no network changes; the server access test decides alone";
        return;
    }
    QNetworkInformation* information = QNetworkInformation::instance();
    // Assigned directly rather than through update(), so the starting status raises no signal.
    status_ = statusOf(information->reachability());
    connect(information, &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) { update(statusOf(reachability)); });
}

void DesktopNetworkReachability::update(ReachabilityStatus status)
{
    // The backend also reports moves between site and internet reachability, which are no change here.
    if (status == status_) {
        return;
    }
    status_ = status;
    emit statusChanged(status);
}

} // namespace velmora
