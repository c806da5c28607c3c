/*
 * Converts a payment transaction between its JSON map and a PaymentTransaction. The payment method
 * is optional and goes through PaymentMethodModel, which may descend further into primary methods
 * and brands.
 */
#include "core/common/models/payment_transaction_model.h"

#include "core/common/models/payment_method_model.h"
#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

PaymentTransaction PaymentTransactionModel::fromJson(const Json& json)
{
    expectMap(json, "payment transaction");
    // The method is read only when its field holds a map; otherwise transform passes the none
    // along and PaymentMethodModel is not called. A map that is present must still satisfy that
    // model's own required fields.
    return PaymentTransaction{
        .id = required<qint64>(json, "id"),
        .reference = required<QString>(json, "reference"),
        .paymentMethod = typedOrNone<Map>(json, "payment_method_id").transform(PaymentMethodModel::fromJson),
        .amount = required<double>(json, "amount"),
        .state = required<QString>(json, "state"),
        .isPostProcessed = typedOr<bool>(json, "is_post_processed", false),
        .createDate = optional<QString>(json, "create_date")};
}

Json PaymentTransactionModel::toJson(const PaymentTransaction& record)
{
    // A transaction without a method writes null, which fromJson reads back as none.
    return Json{{"id", record.id},
                {"reference", record.reference},
                {"payment_method_id",
                 record.paymentMethod ? PaymentMethodModel::toJson(*record.paymentMethod) : Json(nullptr)},
                {"amount", record.amount},
                {"state", record.state},
                {"is_post_processed", record.isPostProcessed},
                {"create_date", record.createDate}};
}

} // namespace velmora
