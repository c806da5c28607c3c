#include "dependency_injection/feature_modules.h"

namespace velmora {

// Settings: its profile operations go to the server, so there is no box.
QCoro::Task<Result<void>> initSettings(ServiceLocator&)
{
    co_return Result<void>();
}

} // namespace velmora
