/*
 * Hands out rising request numbers, starting at 1, from one counter shared by the whole run.
 */
#include "features/library/presentation/bloc/library_event.h"

#include <atomic>

namespace velmora {

qint64 nextLibraryRequestNumber()
{
    // Being atomic, it never gives two threads the same number.
    static std::atomic<qint64> last{0};
    return ++last;
}

} // namespace velmora
