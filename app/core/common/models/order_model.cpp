/*
 * Converts a whole order between its JSON map and an Order. The order's own fields are handled
 * here, while the lines, the shipping partner, the invoices and the documents each go through
 * their own model, so a rule for a nested record belongs in that model. Both directions use the
 * same keys, which lets a written order be read again.
 */
#include "core/common/models/order_model.h"

#include "core/common/models/document_model.h"
#include "core/common/models/invoice_model.h"
#include "core/common/models/order_line_model.h"
#include "core/common/models/partner_shipping_address_model.h"
#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

Order OrderModel::fromJson(const Json& json)
{
    expectMap(json, "order");
    // The id, the total, the shipping partner and the three lists are required, so an order
    // without them is refused. An order with no invoices must still carry an empty list. The dates
    // stay as text and are not parsed here.
    return Order{.id = required<qint64>(json, "id"),
                 .name = typedOr<QString>(json, "name", QString()),
                 .state = typedOr<QString>(json, "state", QString()),
                 .commitmentDate = typedOrNone<QString>(json, "commitment_date"),
                 .dateOrder = typedOrNone<QString>(json, "date_order"),
                 .note = typedOrNone<QString>(json, "note"),
                 .lines = listOf(required<List>(json, "order_line"), OrderLineModel::fromJson),
                 .amountTotal = required<double>(json, "amount_total"),
                 .partnerShipping = PartnerShippingAddressModel::fromJson(required<Map>(json, "partner_shipping_id")),
                 .invoices = listOf(required<List>(json, "invoice_ids"), InvoiceModel::fromJson),
                 .documents = listOf(required<List>(json, "attachment_ids"), DocumentModel::fromJson),
                 .hasPreview = nullOr<bool>(json, "has_preview", false)};
}

Json OrderModel::toJson(const Order& record)
{
    // Some keys differ from the member names, such as "attachment_ids" for documents, and must
    // stay equal to those in fromJson.
    return Json{{"id", record.id},
                {"name", record.name},
                {"state", record.state},
                {"commitment_date", record.commitmentDate},
                {"date_order", record.dateOrder},
                {"note", record.note},
                {"order_line", arrayOf(record.lines, OrderLineModel::toJson)},
                {"amount_total", record.amountTotal},
                {"partner_shipping_id", PartnerShippingAddressModel::toJson(record.partnerShipping)},
                {"invoice_ids", arrayOf(record.invoices, InvoiceModel::toJson)},
                {"attachment_ids", arrayOf(record.documents, DocumentModel::toJson)},
                {"has_preview", record.hasPreview}};
}

} // namespace velmora
