#pragma once

// The discussions of the stand-in: channels ("discuss.channel" records) with their members
// ("discuss.channel.member" records and the channel's "channel_partner_ids"), messages (a table of
// their own, by channel, since one channel may hold thousands) and attachments ("ir.attachment"
// records on the channel).
//
// Rights: a person reads and writes only the channels they are a member of. Every lookup on behalf
// of a caller goes through memberChannel(), which answers a channel that does not exist exactly as
// one the caller does not belong to, so an id reveals nothing.

#include "http/caller.h"
#include "records/record_types.h"

#include <QByteArray>
#include <QUrl>

#include <optional>
#include <string>
#include <vector>

namespace velmora::standin {

struct ServerContext;

class Discussions {
public:
    // Creates the message table when missing.
    explicit Discussions(ServerContext& context);

    // --- Channels
    // The channels the partner is a member of, by id.
    std::vector<Json> channelsOf(RecordId partnerId) const;
    // The channel when the caller is one of its members; "Access Denied" otherwise.
    Json memberChannel(const Caller& caller, RecordId channelId) const;
    std::optional<Json> channel(RecordId channelId) const;
    std::optional<Json> channelByUuid(const std::string& uuid) const;
    // The partner's assistant channel, or their direct chat with another partner.
    std::optional<Json> botChannelOf(RecordId partnerId) const;
    std::optional<Json> directChat(RecordId partnerId, RecordId otherPartnerId) const;
    // The partner's own sub-channel of a support channel.
    std::optional<Json> subChannelOf(RecordId parentId, RecordId partnerId) const;
    // Stores a channel (its uuid made here) with its members; returns the id.
    RecordId createChannel(Json values, const RecordIds& partnerIds, RecordId creatorUid = 1);
    // The partner ids of the channel's members, in the order they joined.
    static RecordIds membersOf(const Json& channel);
    static bool isMember(const Json& channel, RecordId partnerId);
    // The assistant's own partner, made when first asked for.
    RecordId assistantPartner();

    // --- Messages
    // Stores a message of the author in the channel and returns it. `values` holds the message's
    // own keys (body, message type, parent, attachments, agent...); the reference keys, dates and
    // defaults are set here.
    Json post(RecordId channelId, RecordId authorId, Json values);
    // Many messages at once, for seeding: each already holds its own dates.
    void postMany(RecordId channelId, std::vector<Json> messages);
    std::optional<Json> message(RecordId messageId) const;
    // Merges the values into the message, stamps its write date and returns it.
    Json writeMessage(RecordId messageId, const Json& values);
    // A change its members see at once (a pin, an edit): written, then pushed to every member as
    // "mail.record/insert" with the changed keys, the id and the new write date.
    Json changeMessage(RecordId messageId, const Json& values);

    struct PageQuery {
        int limit = 30;
        std::optional<RecordId> before;
        std::optional<RecordId> after;
        std::optional<RecordId> around;
    };
    // One page of the channel's messages, newest first: those before or after an id, the messages
    // around an id (half older, half newer), or the latest ones.
    std::vector<Json> page(RecordId channelId, const PageQuery& query) const;
    std::vector<Json> pinned(RecordId channelId) const;
    std::optional<Json> lastMessage(RecordId channelId) const;
    int messageCount(RecordId channelId) const;
    // An id no message has had, from the messages' own sequence, for a message kept outside the
    // channels (a person's notification): every message id of the server stays in one order.
    RecordId reserveMessageId();

    // --- Attachments
    // An attachment uploaded by the partner into the channel, not yet part of a message.
    Json upload(RecordId channelId, RecordId partnerId, const std::string& fileName, const QByteArray& bytes);

    // --- Answers
    // The record store answer for the caller: the channels (and the parents the caller may read),
    // their members, the messages with the parents they answer, every partner and attachment they
    // refer to. Every list is present, empty or not.
    Json store(const Caller& caller, const std::vector<Json>& channels, const std::vector<Json>& messages) const;
    // One person as the answers show them; another person's e-mail address is never shown.
    Json partnerRecord(RecordId partnerId, RecordId viewerPartnerId) const;
    Json memberRecord(const Json& channel, RecordId partnerId, bool typing) const;
    // An attachment as the answers show it.
    Json attachmentRecord(const Json& attachment) const;

    // --- Bus
    // Sends one notification to every open connection of every member of the channel.
    void tellMembers(const Json& channel, const std::string& type, const Json& payload);

    ServerContext& context() const { return context_; }

    // The server's own address, once it listens: pictures the messages cite are stored as paths on
    // it and answered as full addresses.
    void setPublicBase(const QUrl& base) { publicBase_ = base; }
    std::string publicUrl(const std::string& path) const;

private:
    Json channelRecord(const Caller& caller, const Json& channel) const;
    std::vector<Json> messagesWhere(const std::string& condition, RecordId channelId, RecordId bound, int limit,
                                    bool ascending) const;
    std::string imStatusOf(RecordId partnerId) const;

    Json withFullAddresses(Json message) const;

    ServerContext& context_;
    std::optional<RecordId> assistantPartner_;
    QUrl publicBase_;
};

} // namespace velmora::standin
