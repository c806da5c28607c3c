#pragma once

#include "core/common/entity/message.h"
#include "core/services/push_notification/push_notification_service.h"

#include <optional>

namespace velmora {

class AppLocalizations;

// The desktop notification announcing a new message of a bus frame:
// - body: the text of the message's HTML body without code fences, the word research_report and
//   tags, its white space runs made single blanks; plain text, never markup;
// - title: the author's name, trimmed; "New message" when there is no author or no name, or when
//   the name is empty and the message names its record;
// - payload: {"type": "chat", "channelId": ..., "messageId": ...} as JSON text when the channel is known.
MessageNotification newMessageNotification(const Message& message, std::optional<qint64> channelId,
                                           const AppLocalizations& texts);

} // namespace velmora
