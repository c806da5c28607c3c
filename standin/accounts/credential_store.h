#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::standin {

class SqliteDatabase;

// What proves an account's identity. The account's business fields (name, partner...) are records.
struct Credential {
    std::int64_t uid = 0;
    std::string login;                       // e-mail address, lower case
    std::optional<std::string> passwordHash; // none for an account made through OAuth
    bool verified = false;
    std::optional<std::string> oauthUid;     // subject at the OAuth provider
};

// Logins are e-mail addresses compared without letter case or surrounding blanks.
std::string normalizedLogin(std::string_view login);

class CredentialStore {
public:
    explicit CredentialStore(SqliteDatabase& database) : database_(database) {}

    void add(const Credential& credential);
    std::optional<Credential> byLogin(std::string_view login) const;
    std::optional<Credential> byUid(std::int64_t uid) const;
    std::optional<Credential> byOauthUid(std::string_view oauthUid) const;

    void setPasswordHash(std::int64_t uid, const std::string& hash);
    void markVerified(std::int64_t uid);

private:
    template <class Value>
    std::optional<Credential> one(std::string_view where, const Value& value) const;

    SqliteDatabase& database_;
};

} // namespace velmora::standin
