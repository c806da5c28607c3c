#pragma once

#include "http/caller.h"
#include "records/record_types.h"

#include <optional>
#include <string>

namespace velmora::standin {

class Accounts;
class RecordStore;

// The scholarship alerts: the countries a scholarship may be in, and each person's subscription with
// the preferences it was made with ("scholarship.subscription", one per partner).
class Scholarships {
public:
    Scholarships(RecordStore& records, Accounts& accounts) : records_(records), accounts_(accounts) {}

    // Every country a scholarship may be in, each {"id", "name", "code", "phone_code"}, by name in the
    // language.
    Json countries(const std::string& lang) const;

    // Checks the form, keeps the caller's preferences, marks their partner subscribed and answers a
    // new token of the caller's session, which carries the flag. A form the server does not take is
    // refused with a message that says which answer is wrong (never echoing it), and nothing changes.
    std::string subscribe(const Json& form, const Caller& caller);

    // For tests of a client that must refuse it: the next subscription, done as usual, answers with
    // the token of a new session of the account `uid` instead of the caller's.
    void answerNextSubscriptionAs(RecordId uid) { nextAnswerAs_ = uid; }

private:
    RecordStore& records_;
    Accounts& accounts_;
    std::optional<RecordId> nextAnswerAs_;
};

} // namespace velmora::standin
