/*
 * Converts one order line between its JSON map and an OrderLine, handing the nested product to
 * ProductModel in both directions.
 */
#include "core/common/models/order_line_model.h"

#include "core/common/models/product_model.h"
#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

OrderLine OrderLineModel::fromJson(const Json& json)
{
    expectMap(json, "order line");
    // Only the name is lenient and falls back to an empty string. The product must arrive as a
    // map, because a bare id gives ProductModel nothing to read.
    return OrderLine{.id = required<qint64>(json, "id"),
                     .name = typedOr<QString>(json, "name", QString()),
                     .product = ProductModel::fromJson(required<Map>(json, "product_id")),
                     .priceUnit = required<double>(json, "price_unit")};
}

Json OrderLineModel::toJson(const OrderLine& record)
{
    return Json{{"id", record.id},
                {"name", record.name},
                {"product_id", ProductModel::toJson(record.product)},
                {"price_unit", record.priceUnit}};
}

} // namespace velmora
