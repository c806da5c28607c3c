#pragma once

// The people's notifications: messages of type "user_notification" posted to one person, kept in a
// table of their own (by owner) and numbered in the one sequence of every message id. Each new one is
// pushed to its owner on the bus as "user_notification" with the message store as payload.
//
// Rights: a person reads only their own notifications. Every read is scoped by the owner's partner
// first; a search domain can only narrow what that scope gives.

#include "discuss/discussions.h"
#include "http/caller.h"
#include "records/record_types.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora::standin {

struct ServerContext;

class UserNotifications {
public:
    // Creates the notification table when missing.
    UserNotifications(ServerContext& context, Discussions& discussions);

    // Stores a notification for the partner and pushes it to their open connections. The subject and
    // body are texts or translated texts (translatedText), answered in the reader's language. `event`
    // names what it tells of (say "sale.order/12/create"): a notification of an event already told is
    // not made again, and none is returned.
    std::optional<Json> notify(RecordId partnerId, const Json& subject, const Json& body,
                               const std::optional<std::string>& event = std::nullopt);
    // Many at once with their own dates, without a push: for seeding.
    struct Seeded {
        Json subject;
        Json body;
        std::string date;
    };
    void seed(RecordId partnerId, const std::vector<Seeded>& notifications);
    int countOf(RecordId partnerId) const;

    // One page of the caller's own notifications matching the domain (a server search domain over
    // "mail.message"; malformed or naming unknown fields, it is refused), newest first, bounded by
    // message ids as a channel's pages are.
    std::vector<Json> page(const Caller& caller, const Json& domain, const Discussions::PageQuery& query);

    // The record store answer: the messages in the language given, with their authors.
    Json store(const std::string& lang, RecordId viewerPartnerId, const std::vector<Json>& messages) const;

    // Makes a notification of the server's own events, once each: an order received, a payment done,
    // a document of an order processed.
    void followRecordEvents();

private:
    std::vector<Json> rows(const std::string& condition, RecordId partnerId, RecordId bound, int limit, bool ascending) const;
    std::string languageOf(RecordId partnerId) const;
    RecordId sender();

    ServerContext& context_;
    Discussions& discussions_;
    std::optional<RecordId> sender_;
};

} // namespace velmora::standin
