#pragma once

#include "core/state/operation_id.h"
#include "core/utils/json.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace velmora {

// What a chat screen asks of ChatBloc.
class ChatEvent : public EventBase {};

class ChatGetChannels final : public ChatEvent {
public:
    explicit ChatGetChannels(bool forceRemote) : forceRemote(forceRemote) {}
    const bool forceRemote;
};

// One conversation: by uuid, the person's assistant channel, or the direct chat with a partner.
class ChatGetChannel final : public ChatEvent {
public:
    ChatGetChannel(std::optional<QString> uuid, bool isBot, std::optional<qint64> partnerId, bool forceRemote)
        : uuid(std::move(uuid)), isBot(isBot), partnerId(partnerId), forceRemote(forceRemote)
    {
    }
    const std::optional<QString> uuid;
    const bool isBot;
    const std::optional<qint64> partnerId;
    const bool forceRemote;
};

// A page of a conversation; `query` holds "limit" with "around" or "before".
class ChatGetMessages final : public ChatEvent {
public:
    ChatGetMessages(qint64 channelId, Json query) : channelId(channelId), query(std::move(query)) {}
    const qint64 channelId;
    const Json query;
};

// Posts a message the screen already shows under `temporaryId`; the id is not sent, it comes back in
// the states so the screen can replace or mark that one message.
class ChatSendMessage final : public ChatEvent {
public:
    ChatSendMessage(qint64 channelId, qint64 temporaryId, Json postData, Json context, Json attachmentTokens)
        : channelId(channelId), temporaryId(temporaryId), postData(std::move(postData)), context(std::move(context)),
          attachmentTokens(std::move(attachmentTokens))
    {
    }
    const qint64 channelId;
    const qint64 temporaryId;
    const Json postData;
    const Json context;
    const Json attachmentTokens;
};

// One file for a conversation, uploaded on its own; several may be under way at once, each known by
// its own temporary id: the upload's operation id.
class ChatUploadFile final : public ChatEvent {
public:
    ChatUploadFile(qint64 threadId, QString fileContent, QString fileName)
        : threadId(threadId), fileContent(std::move(fileContent)), fileName(std::move(fileName))
    {
    }
    const qint64 threadId;
    const QString fileContent; // Base64
    const QString fileName;
    const qint64 temporalId = qint64(operationId());
};

class ChatNotifyTyping final : public ChatEvent {
public:
    ChatNotifyTyping(qint64 channelId, bool isTyping) : channelId(channelId), isTyping(isTyping) {}
    const qint64 channelId;
    const bool isTyping;
};

class ChatGetPinnedMessages final : public ChatEvent {
public:
    explicit ChatGetPinnedMessages(qint64 channelId) : channelId(channelId) {}
    const qint64 channelId;
};

class ChatGetAgents final : public ChatEvent {
public:
    explicit ChatGetAgents(bool forceRemote) : forceRemote(forceRemote) {}
    const bool forceRemote;
};

class ChatCancelJob final : public ChatEvent {};

class ChatGetLlms final : public ChatEvent {
public:
    explicit ChatGetLlms(bool forceRemote) : forceRemote(forceRemote) {}
    const bool forceRemote;
};

// The person's points; `domain` is the record domain of their subscriptions.
class ChatGetUsage final : public ChatEvent {
public:
    ChatGetUsage(bool forceRemote, Json domain) : forceRemote(forceRemote), domain(std::move(domain)) {}
    const bool forceRemote;
    const Json domain;
};

class ChatGetConfig final : public ChatEvent {
public:
    ChatGetConfig(qint64 partnerId, bool forceRemote) : partnerId(partnerId), forceRemote(forceRemote) {}
    const qint64 partnerId;
    const bool forceRemote;
};

// Saves the report configuration (the JSON form of ChatConfig).
class ChatUpdateConfig final : public ChatEvent {
public:
    ChatUpdateConfig(qint64 partnerId, Json config) : partnerId(partnerId), config(std::move(config)) {}
    const qint64 partnerId;
    const Json config;
};

} // namespace velmora
