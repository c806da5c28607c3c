#pragma once

#include <string>

namespace velmora::standin {

class Clock;
class SqliteDatabase;

enum class CodePurpose { ConfirmAccount, ResetPassword };

// Six-digit codes sent to an address: one live code per address (a new one replaces the old), short
// lived, a few wrong tries, a few sends per hour. Codes are kept as digests.
class VerificationCodes {
public:
    VerificationCodes(SqliteDatabase& database, const Clock& clock) : database_(database), clock_(clock) {}

    // A new code for the address; throws a user error when too many were sent lately.
    std::string issue(const std::string& email, CodePurpose purpose);

    // Spends the address's code and tells what it was for; throws a user error when there is no live
    // code, when it is wrong (counting the try) or when it was tried too often.
    CodePurpose confirm(const std::string& email, const std::string& code);

private:
    SqliteDatabase& database_;
    const Clock& clock_;
};

} // namespace velmora::standin
