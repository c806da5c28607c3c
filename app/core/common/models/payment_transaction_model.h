#pragma once

#include "core/common/entity/payment_transaction.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `PaymentTransaction`.
struct PaymentTransactionModel {
    static PaymentTransaction fromJson(const Json& json);
    static Json toJson(const PaymentTransaction& record);
};

} // namespace velmora
