/*
 * Recognises user notices by the type inside their "message" object and extracts the messages they
 * carry.
 */
#include "features/notification/data/services/user_notification_notice.h"

#include "core/services/research/bus/parse_response_to_message.h"
#include "core/utils/json_reading.h"

namespace velmora {

bool isUserNotification(const Json& notification)
{
    const Json* message = json::find(notification, "message");
    return message && json::typedOrNone<QString>(*message, "type") == QLatin1String("user_notification");
}

std::vector<Message> carriedMessages(const Json& notification)
{
    const Json& payload = json::required<json::Map>(json::required<json::Map>(notification, "message"), "payload");
    const Json* data = json::find(payload, "data");
    // A "data" that is absent or null means the payload itself is the store; a present one is
    // parsed in its place.
    return parseResponseToMessage(data && !data->is_null() ? *data : payload);
}

} // namespace velmora
