#pragma once

#include <QString>

namespace velmora {

// The item of the navigation rail that a location selects, 0 to 8 (home, projects, services, library,
// scholarships, messages, orders, transactions, settings); the query does not count.
int getTabIndexForRoute(const QString& location);

} // namespace velmora
