/*
 * Gives a page the internet connection cubit registered in the request's locator; asking
 * isRegistered first keeps get from running without a registration.
 */
#include "core/route/page_services.h"

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "dependency_injection/service_locator.h"

namespace velmora {

std::shared_ptr<AppInternetConnectionCubit> connectivityOf(const PageRequest& request)
{
    return request.locator.isRegistered<AppInternetConnectionCubit>() ? request.locator.get<AppInternetConnectionCubit>()
                                                                     : nullptr;
}

} // namespace velmora
