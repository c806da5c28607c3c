#pragma once

#include "core/utils/json.h"

namespace velmora {

// product.template: the service catalogue.
Json productSpecifications();
// research.package: the point packages.
Json packageSpecifications();
// sale.order: the orders, also sent to the order-creation route.
Json orderSpecification();

} // namespace velmora
