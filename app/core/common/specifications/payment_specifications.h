#pragma once

#include "core/utils/json.h"

namespace velmora {

// payment.method: the payment methods, with their brands and primary method.
Json paymentMethodSpecifications();
// payment.transaction: the user's transactions.
Json paymentTransactionSpecifications();

} // namespace velmora
