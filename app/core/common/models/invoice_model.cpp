/*
 * Converts an invoice between JSON and `Invoice`, leaving its currency to `CurrencyModel`. Id,
 * name, both amounts and the currency are required, while the state falls back to "draft", the
 * payment state to "not_paid" and the date to an empty text.
 */
#include "core/common/models/invoice_model.h"

#include "core/common/models/currency_model.h"
#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

Invoice InvoiceModel::fromJson(const Json& json)
{
    expectMap(json, "invoice");
    return Invoice{.id = required<qint64>(json, "id"),
                   .name = required<QString>(json, "name"),
                   .state = typedOr<QString>(json, "state", QStringLiteral("draft")),
                   .date = typedOr<QString>(json, "date", QString()),
                   .paymentState = typedOr<QString>(json, "payment_state", QStringLiteral("not_paid")),
                   .amountTotal = required<double>(json, "amount_total"),
                   .amountResidual = required<double>(json, "amount_residual"),
                   .currency = CurrencyModel::fromJson(required<Map>(json, "currency_id"))};
}

Json InvoiceModel::toJson(const Invoice& record)
{
    // "currency_id" holds the whole currency map in spite of its key, since the reader requires a
    // map there and would not accept a bare id.
    return Json{{"id", record.id},
                {"name", record.name},
                {"state", record.state},
                {"date", record.date},
                {"payment_state", record.paymentState},
                {"amount_total", record.amountTotal},
                {"amount_residual", record.amountResidual},
                {"currency_id", CurrencyModel::toJson(record.currency)}};
}

} // namespace velmora
