#pragma once

#include "core/common/entity/product.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Product`.
struct ProductModel {
    static Product fromJson(const Json& json);
    static Json toJson(const Product& record);
};

} // namespace velmora
