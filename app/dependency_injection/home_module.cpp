#include "dependency_injection/feature_modules.h"

namespace velmora {

// The home tab: it reads the library's and the chat's use cases and keeps no box.
QCoro::Task<Result<void>> initHome(ServiceLocator&)
{
    co_return Result<void>();
}

} // namespace velmora
