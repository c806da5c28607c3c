#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora::standin {

class Clock;
class SqliteDatabase;

// Sign-in sessions and their refresh tokens. Every session token names its session; a revoked
// session makes its tokens worthless even before they expire.
class SessionStore {
public:
    SessionStore(SqliteDatabase& database, const Clock& clock) : database_(database), clock_(clock) {}

    // Opens a new session for the account and returns its id.
    std::string open(std::int64_t uid);
    bool isActive(const std::string& sid, std::int64_t uid) const;
    // Ends every session of the account (after a password change or reset).
    void revokeAll(std::int64_t uid);

    // A new refresh token for the session; only its digest is kept.
    std::string issueRefreshToken(const std::string& sid);

    struct Refreshed {
        std::string sid;
        std::int64_t uid;
    };
    // Spends the refresh token: it works once, before it expires, while its session is active.
    std::optional<Refreshed> spendRefreshToken(const std::string& token);

private:
    SqliteDatabase& database_;
    const Clock& clock_;
};

} // namespace velmora::standin
