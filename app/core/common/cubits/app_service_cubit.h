#pragma once

#include "core/common/cubits/app_service_state.h"
#include "core/state/state_holder.h"

namespace velmora {

// The service product list that the services screen loaded last, shared with the screens that sell.
class AppServiceCubit final : public Cubit<AppServiceState> {
public:
    explicit AppServiceCubit(QObject* parent = nullptr)
        : Cubit<AppServiceState>(std::make_shared<const AppServiceInitial>(), parent)
    {
    }

    void loadProducts(std::vector<Product> products) { emitNew<AppServiceProductsLoaded>(std::move(products)); }
};

} // namespace velmora
