/*
 * Keeps a message's id marked for one second after a copy, and signals each mark and the clearing.
 */
#include "features/chat/presentation/widgets/message/chat_message_flags.h"

#include "core/utils/single_shot_timer.h"

namespace velmora {

ChatMessageFlags::ChatMessageFlags(std::function<SingleShotTimer*(QObject* parent)> timer, QObject* parent)
    : QObject(parent), timer_(std::move(timer))
{
}

void ChatMessageFlags::markCopied(qint64 messageId)
{
    copied_.insert(messageId);
    emit changed(messageId);
    SingleShotTimer* wait = timer_ ? timer_(this) : new PreciseSingleShotTimer(this);
    connect(wait, &SingleShotTimer::fired, this, [this, wait, messageId] {
        wait->deleteLater();
        // With Copies at 0 and 600 ms the first wait clears the flag at 1000 ms, so the one ending
        // at 1600 ms erases nothing and emits nothing.
        if (copied_.erase(messageId) > 0) {
            emit changed(messageId);
        }
    });
    wait->start(kCopiedFor);
}

} // namespace velmora
