#pragma once

#include <optional>
#include <string>

namespace velmora::standin {

class Clock;
class SqliteDatabase;

// Password reset requests. A request gives a token bound to one address; the token resets the
// password only after the code sent to that address was confirmed, only once, and only for a short
// while. Tokens are kept as digests.
class PasswordResets {
public:
    PasswordResets(SqliteDatabase& database, const Clock& clock) : database_(database), clock_(clock) {}

    // Opens a request for the address and returns its token.
    std::string open(const std::string& email);
    bool hasOpenRequest(const std::string& email) const;
    // The address proved it receives the code: its open requests may now be spent.
    void confirmAddress(const std::string& email);
    // Spends the token and returns its address; throws a user error when the token is unknown,
    // spent, expired, not yet confirmed, or bound to another address than the one given.
    std::string spend(const std::string& token, const std::optional<std::string>& email);

private:
    SqliteDatabase& database_;
    const Clock& clock_;
};

} // namespace velmora::standin
