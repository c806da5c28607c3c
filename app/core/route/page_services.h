#pragma once

#include "core/route/route_definition.h"

#include <memory>

namespace velmora {

class AppInternetConnectionCubit;

// The scaffold's connectivity notices for a route's page; none while no connectivity is wired (a
// router of its own in a test).
std::shared_ptr<AppInternetConnectionCubit> connectivityOf(const PageRequest& request);

} // namespace velmora
