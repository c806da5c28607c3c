#pragma once

#include "core/common/entity/message.h"
#include "core/common/entity/message_author.h"
#include "core/common/entity/theme_colors.h"
#include "core/utils/json.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace velmora {

// A discussion channel: a conversation with the assistant, a support channel or a group.
struct ChatChannel {
    qint64 id = 0;
    std::optional<QString> uuid;
    bool allowPublicUpload = false;
    bool anonymousCountry = false;
    bool anonymousName = false;
    std::optional<QString> authorizedGroupFullName;
    std::optional<QString> avatarCacheKey;
    QString channelType;
    qint64 createUid = 0;
    bool customChannelName = false;
    bool customNotifications = false;
    bool defaultDisplayMode = false;
    std::optional<QString> description;
    std::optional<QString> fetchChannelInfoState;
    Json fromMessageId;
    bool groupBasedSubscription = false;
    bool isEditable = false;
    bool isPinned = false;
    std::optional<QString> lastInterestDt;
    qint64 memberCount = 0;
    qint64 messageNeedactionCounter = 0; // the unread counter of the channel list
    qint64 messageNeedactionCounterBusId = 0;
    Json muteUntilDt;
    std::optional<QString> name;
    Json parentChannelId;
    std::shared_ptr<const ChatChannel> parentChannel;
    std::vector<MessageAuthor> members;
    std::vector<Message> messages; // oldest first
    std::optional<Message> lastMessage;
    bool isLocked = false;
    bool isBot = false;
    bool messagesLoaded = false; // a page of messages was fetched and merged into the cache
    std::optional<QString> supportType;
    bool isSupport = false;
    std::optional<QString> userChannelUUID;

    // What copyWith may change besides the messages; an absent value keeps the current one.
    struct Changes {
        std::optional<QString> lastInterestDt;
        std::optional<Message> lastMessage;
        std::optional<bool> messagesLoaded;
    };

    // The same channel with a new message list; every field not named in changes stays.
    ChatChannel copyWith(std::vector<Message> newMessages, Changes changes = {}) const;

    // The avatar colour of a support channel, by its support kind (or its parent's).
    QColor getSupportAvatarColor(const ThemeColors& colors) const;
};

} // namespace velmora
