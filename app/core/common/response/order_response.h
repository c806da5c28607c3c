#pragma once

#include "core/common/entity/order.h"
#include "core/common/models/order_model.h"
#include "core/common/response/response.h"

#include <vector>

namespace velmora {

// One page of the user's orders.
struct OrderResponse : Response {
    std::vector<Order> orders;

    // From a record search answer {"length": total, "records": [...]}.
    static OrderResponse fromJson(const Json& answer)
    {
        return readSearchPage<OrderResponse>(answer, OrderModel::fromJson);
    }
};

} // namespace velmora
