/*
 * Builds the field lists for products, point packages and orders. The order list is the deepest:
 * it nests its lines, each line nests a product, and the product nests its variants.
 */
#include "core/common/specifications/service_specifications.h"

#include "core/common/specifications/specification_builder.h"

namespace velmora {

using namespace specification;

Json productSpecifications()
{
    Json fields = plainFields({"name", "description_sale", "description_ecommerce", "service_type", "list_price",
                               "pricing_method", "dynamic_price", "image_1920", "sequence"});
    fields["product_variant_ids"] =
        nested(plainFields({"id", "variant_name", "lst_price", "dynamic_price", "variant_description"}));
    return fields;
}

Json packageSpecifications()
{
    Json fields = plainFields({"name", "slug", "rank"});
    fields["feature_ids"] = nested(plainFields({"name"}));
    return append(fields,
                  plainFields({"research_points", "actual_price", "offered_price", "discount_percent", "create_date"}));
}

Json orderSpecification()
{
    Json fields = plainFields({"name", "state", "commitment_date", "date_order", "note"});

    Json orderLine = plainFields({"name", "price_unit"});
    // The whole catalogue list is reused, so a field added to productSpecifications is also
    // requested for every order line.
    orderLine["product_id"] = nested(productSpecifications());
    fields["order_line"] = nested(std::move(orderLine));

    // An empty object is the same plain request that plainFields makes for a name.
    fields["amount_total"] = Json::object();

    // The invoice is completed with its currency before it is wrapped, because nested takes the
    // finished list and the move leaves this variable spent.
    Json invoice = plainFields(
        {"name", "invoice_origin", "state", "date", "payment_state", "amount_total", "amount_residual"});
    invoice["currency_id"] = nested(plainFields({"name", "symbol", "position"}));
    fields["invoice_ids"] = nested(std::move(invoice));

    fields["partner_shipping_id"] = nested(plainFields({"name", "email"}));
    fields["attachment_ids"] = nested(plainFields({"name", "mimetype", "file_size", "processed"}));
    fields["has_preview"] = Json::object();
    return fields;
}

} // namespace velmora
