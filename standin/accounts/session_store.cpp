/*
 * Stores sessions and their refresh tokens in two tables linked by the session id. Revoking sets a
 * flag on the session rows and leaves the token rows alone, because spending a token joins it to
 * its session and checks that flag.
 */
#include "accounts/session_store.h"

#include "accounts/account_limits.h"
#include "clock.h"
#include "crypto/secrets.h"
#include "storage/sqlite_database.h"

namespace velmora::standin {

std::string SessionStore::open(std::int64_t uid)
{
    const std::string sid = randomToken();
    database_.run("INSERT INTO auth_sessions (sid, uid, created_at) VALUES (?, ?, ?)", sid, uid, clock_.now());
    return sid;
}

bool SessionStore::isActive(const std::string& sid, std::int64_t uid) const
{
    // The uid must match too, so a session id does not count for another account.
    auto row = database_.query("SELECT 1 FROM auth_sessions WHERE sid = ? AND uid = ? AND revoked = 0", sid, uid);
    return row.step();
}

void SessionStore::revokeAll(std::int64_t uid)
{
    database_.run("UPDATE auth_sessions SET revoked = 1 WHERE uid = ?", uid);
}

std::string SessionStore::issueRefreshToken(const std::string& sid)
{
    const std::string token = randomToken();
    // Adds a row without retiring earlier ones, so a session can have several unspent tokens.
    database_.run("INSERT INTO auth_refresh_tokens (token_hash, sid, expires_at) VALUES (?, ?, ?)", sha256Hex(token),
                  sid, clock_.now() + account_limits::kRefreshLifetime);
    return token;
}

std::optional<SessionStore::Refreshed> SessionStore::spendRefreshToken(const std::string& token)
{
    // Lookup and marking share one transaction because together they make the token single-use.
    return database_.transaction([&]() -> std::optional<Refreshed> {
        auto row = database_.query(
            "SELECT r.sid, s.uid FROM auth_refresh_tokens r JOIN auth_sessions s ON s.sid = r.sid "
            "WHERE r.token_hash = ? AND r.used = 0 AND r.expires_at > ? AND s.revoked = 0",
            sha256Hex(token), clock_.now());
        // An unknown, spent or expired token and a revoked session all look alike here: no row.
        if (!row.step()) {
            return std::nullopt;
        }
        Refreshed refreshed{row.text(0), row.integer(1)};
        database_.run("UPDATE auth_refresh_tokens SET used = 1 WHERE token_hash = ?", sha256Hex(token));
        return refreshed;
    });
}

} // namespace velmora::standin
