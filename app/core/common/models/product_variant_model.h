#pragma once

#include "core/common/entity/product_variant.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `ProductVariant`. A variant is read under its product: its current price
// is its own list price lowered by the product's discount share.
struct ProductVariantModel {
    static ProductVariant fromJson(const Json& json, double productListPrice, double productDynamicPrice);
    static Json toJson(const ProductVariant& record);
};

} // namespace velmora
