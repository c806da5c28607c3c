#pragma once

#include "core/common/entity/product.h"
#include "core/common/models/product_model.h"
#include "core/common/response/response.h"

#include <vector>

namespace velmora {

// One page of the service catalogue.
struct ProductResponse : Response {
    std::vector<Product> products;

    // From a record search answer {"length": total, "records": [...]}.
    static ProductResponse fromJson(const Json& answer)
    {
        return readSearchPage<ProductResponse>(answer, ProductModel::fromJson);
    }
};

} // namespace velmora
