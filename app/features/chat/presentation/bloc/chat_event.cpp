/*
 * Hands out request numbers, unique across threads, counting from 1.
 */
#include "features/chat/presentation/bloc/chat_event.h"

#include <atomic>

namespace velmora {

qint64 nextChatRequestNumber()
{
    static std::atomic<qint64> last{0};
    return ++last;
}

} // namespace velmora
