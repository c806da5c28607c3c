#include "dependency_injection/feature_modules.h"

namespace velmora {

// Scholarships: every operation goes to the server, so there is no box.
QCoro::Task<Result<void>> initScholarship(ServiceLocator&)
{
    co_return Result<void>();
}

} // namespace velmora
