/*
 * Passes on each state change through a zero timer; with this object as context, destroying it
 * drops pending ones.
 */
#include "core/route/router_refresh_stream.h"

#include "core/state/state_holder.h"

#include <QTimer>

namespace velmora {

RouterRefreshStream::RouterRefreshStream(const StateNotifier& states, QObject* parent) : QObject(parent)
{
    connect(&states, &StateNotifier::stateChanged, this,
            [this] { QTimer::singleShot(0, this, [this] { emit notified(); }); });
}

} // namespace velmora
