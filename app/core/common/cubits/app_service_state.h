#pragma once

#include "core/common/entity/product.h"
#include "core/state/state_holder.h"

#include <vector>

namespace velmora {

class AppServiceState : public StateBase {};

class AppServiceInitial final : public AppServiceState {};

// The service products of the last successful load, for the checkout and package-purchase screens.
class AppServiceProductsLoaded final : public AppServiceState {
public:
    explicit AppServiceProductsLoaded(std::vector<Product> products) : products(std::move(products)) {}

    const std::vector<Product> products;
};

} // namespace velmora
