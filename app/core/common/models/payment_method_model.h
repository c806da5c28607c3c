#pragma once

#include "core/common/entity/payment_method.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `PaymentMethod`.
struct PaymentMethodModel {
    static PaymentMethod fromJson(const Json& json);
    static Json toJson(const PaymentMethod& record);
};

} // namespace velmora
