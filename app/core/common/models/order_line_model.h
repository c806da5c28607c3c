#pragma once

#include "core/common/entity/order_line.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `OrderLine`.
struct OrderLineModel {
    static OrderLine fromJson(const Json& json);
    static Json toJson(const OrderLine& record);
};

} // namespace velmora
