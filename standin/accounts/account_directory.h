#pragma once

#include "records/record_types.h"

#include <optional>
#include <string>

namespace velmora::standin {

class RecordStore;

struct AccountIds {
    RecordId uid = 0;
    RecordId partnerId = 0;
};

// The business side of the accounts: the "res.users" and "res.partner" records, kept in the record
// store so record searches see every profile change, and the reference records the session names
// (program, country, currencies). Credentials never go here.
class AccountDirectory {
public:
    explicit AccountDirectory(RecordStore& records) : records_(records) {}

    // Makes the partner and the user of a new account.
    AccountIds create(const std::string& login, const std::string& name);

    // The account's user record; throws a missing-record error when it is gone.
    Json user(RecordId uid) const;
    // The partner record of a user record.
    Json partnerOf(const Json& user) const;
    // Changes both records in one go; empty value maps are skipped. The user record is always
    // touched, so its "write_date" tells the client that the account (and its avatar) changed.
    void update(RecordId uid, const Json& userValues, const Json& partnerValues);

    std::optional<RecordId> countryIdByCode(const std::string& code) const;
    std::optional<std::string> countryCode(const Json& countryId) const;
    bool hasProgram(RecordId id) const;
    std::optional<RecordId> firstProgram() const;
    // [id, name in the language] of a program, or false.
    Json programReference(const Json& programId, const std::string& lang) const;
    // Every currency by id, the account's own one last: the client writes amounts with the last.
    Json currencies(const Json& user) const;

private:
    RecordStore& records_;
};

} // namespace velmora::standin
