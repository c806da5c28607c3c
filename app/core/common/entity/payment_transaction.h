/*
 * Holds one payment attempt as plain data; the payment method may be absent, so test it before
 * reading it.
 */
#pragma once

#include "core/common/entity/payment_method.h"

#include <QString>

#include <optional>

namespace velmora {

// One payment attempt.
struct PaymentTransaction {
    qint64 id = 0;
    QString reference;
    std::optional<PaymentMethod> paymentMethod;
    double amount = 0.0;
    QString state;
    bool isPostProcessed = false;
    std::optional<QString> createDate;
};

} // namespace velmora
