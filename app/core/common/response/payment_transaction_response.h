#pragma once

#include "core/common/entity/payment_transaction.h"
#include "core/common/models/payment_transaction_model.h"
#include "core/common/response/response.h"

#include <vector>

namespace velmora {

// One page of the user's payment transactions.
struct PaymentTransactionResponse : Response {
    std::vector<PaymentTransaction> paymentTransactions;

    // From a record search answer {"length": total, "records": [...]}.
    static PaymentTransactionResponse fromJson(const Json& answer)
    {
        return readSearchPage<PaymentTransactionResponse>(answer, PaymentTransactionModel::fromJson);
    }
};

} // namespace velmora
