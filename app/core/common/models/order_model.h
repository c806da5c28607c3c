#pragma once

#include "core/common/entity/order.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Order`.
struct OrderModel {
    static Order fromJson(const Json& json);
    static Json toJson(const Order& record);
};

} // namespace velmora
