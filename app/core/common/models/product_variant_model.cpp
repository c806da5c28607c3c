/*
 * Converts a product variant between its JSON map and a ProductVariant. The current price is not
 * read from the map: it is derived from the variant's list price and the two prices of the product
 * it belongs to.
 */
#include "core/common/models/product_variant_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

namespace {

// For a product listed at 200 and now at 150 the share is 25 percent, so a variant listed at 50
// comes to 37.5.
double discountedPrice(double variantListPrice, double productListPrice, double productDynamicPrice)
{
    // A product whose current price equals or exceeds its list price leaves the variant's price
    // unchanged. The zero test keeps the division below defined.
    if (productListPrice > productDynamicPrice && productListPrice != 0.0) {
        const double discountShare = (productListPrice - productDynamicPrice) / productListPrice * 100.0;
        return variantListPrice - discountShare * variantListPrice / 100.0;
    }
    return variantListPrice;
}

} // namespace

ProductVariant ProductVariantModel::fromJson(const Json& json, double productListPrice, double productDynamicPrice)
{
    expectMap(json, "product variant");
    const double lstPrice = nullOr<double>(json, "lst_price", 0.0);
    // A null list price counts as 0.0, and its derived price is then 0.0 too.
    return ProductVariant{.id = required<qint64>(json, "id"),
                          .variantName = required<QString>(json, "variant_name"),
                          .lstPrice = lstPrice,
                          .dynamicPrice = discountedPrice(lstPrice, productListPrice, productDynamicPrice),
                          .variantDescription = typedOr<QString>(json, "variant_description", QString())};
}

Json ProductVariantModel::toJson(const ProductVariant& record)
{
    return Json{{"id", record.id},
                {"variant_name", record.variantName},
                {"lst_price", record.lstPrice},
                {"dynamic_price", record.dynamicPrice},
                {"variant_description", record.variantDescription}};
}

} // namespace velmora
