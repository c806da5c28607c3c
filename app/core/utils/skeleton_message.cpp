/*
 * Fills a message with the given body and fixed placeholder values; members not assigned here keep
 * the defaults of Message.
 */
#include "core/utils/skeleton_message.h"

namespace velmora::helpers {

Message getSkeletonMessage(const QString& body)
{
    Message message;
    message.id = -1;
    message.body = body;
    message.messageType = QStringLiteral("comment");
    message.state = QStringLiteral("draft");
    message.needaction = true;
    message.resId = 0;
    message.createDate = QString();
    message.date = QString();
    message.writeDate = QString();
    return message;
}

} // namespace velmora::helpers
