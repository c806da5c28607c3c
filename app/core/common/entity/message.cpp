/*
 * Derives a message copy that differs only in state; parentMessage stays shared.
 */
#include "core/common/entity/message.h"

namespace velmora {

Message Message::copyWith(QString newState) const
{
    Message copy = *this;
    copy.state = std::move(newState);
    return copy;
}

} // namespace velmora
