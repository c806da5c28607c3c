/*
 * Keeps password reset requests as rows of auth_password_resets that go from opened to confirmed
 * to used. The raw token leaves through open and is later found again by its digest, while
 * confirmation works by address. A row counts while it is unused and its expiry is later than the
 * clock's time.
 */
#include "accounts/password_resets.h"

#include "accounts/account_limits.h"
#include "clock.h"
#include "crypto/secrets.h"
#include "rpc_error.h"
#include "storage/sqlite_database.h"

namespace velmora::standin {

std::string PasswordResets::open(const std::string& email)
{
    const std::string token = randomToken();
    database_.run("INSERT INTO auth_password_resets (token_hash, email, expires_at) VALUES (?, ?, ?)", sha256Hex(token),
                  email, clock_.now() + account_limits::kResetLifetime);
    return token;
}

bool PasswordResets::hasOpenRequest(const std::string& email) const
{
    auto row = database_.query("SELECT 1 FROM auth_password_resets WHERE email = ? AND used = 0 AND expires_at > ?",
                               email, clock_.now());
    return row.step();
}

void PasswordResets::confirmAddress(const std::string& email)
{
    // No token is named here, so all live requests of the address are confirmed together.
    database_.run("UPDATE auth_password_resets SET confirmed = 1 WHERE email = ? AND used = 0 AND expires_at > ?",
                  email, clock_.now());
}

std::string PasswordResets::spend(const std::string& token, const std::optional<std::string>& email)
{
    return database_.transaction([&] {
        auto row = database_.query(
            "SELECT email, confirmed FROM auth_password_resets WHERE token_hash = ? AND used = 0 AND expires_at > ?",
            sha256Hex(token), clock_.now());
        // The row is read only after step found one. Each of these causes gets the same message,
        // so the answer does not tell them apart.
        if (!row.step() || (email && *email != row.text(0))) {
            throw rpc_errors::userError("This reset link is invalid or has expired. Please request a new one.");
        }
        if (row.integer(1) == 0) {
            throw rpc_errors::userError("Please confirm the code sent to your email first.");
        }
        const std::string boundEmail = row.text(0);
        // Marks every request of the address, so an older link that has not expired yet stops
        // working too.
        database_.run("UPDATE auth_password_resets SET used = 1 WHERE email = ?", boundEmail);
        return boundEmail;
    });
}

} // namespace velmora::standin
