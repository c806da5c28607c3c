#pragma once

#include "core/common/entity/payment_method.h"
#include "core/common/models/payment_method_model.h"
#include "core/common/response/response.h"

#include <vector>

namespace velmora {

// One page of payment methods.
struct PaymentMethodResponse : Response {
    std::vector<PaymentMethod> paymentMethods;

    // From a record search answer {"length": total, "records": [...]}.
    static PaymentMethodResponse fromJson(const Json& answer)
    {
        return readSearchPage<PaymentMethodResponse>(answer, PaymentMethodModel::fromJson);
    }
};

} // namespace velmora
