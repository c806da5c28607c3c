/*
 * Numbers requests from 1 upwards; the atomic counter prevents duplicates across threads.
 */
#include "features/scholarship/presentation/bloc/scholarship_event.h"

#include <atomic>

namespace velmora {

qint64 nextScholarshipRequestNumber()
{
    static std::atomic<qint64> last{0};
    return ++last;
}

} // namespace velmora
