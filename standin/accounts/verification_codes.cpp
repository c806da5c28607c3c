/*
 * Issues six-digit codes and checks them, using two tables: auth_codes holds the live code with
 * its wrong tries, auth_code_sends logs each issue. A new code starts again with zero tries, but
 * the log is kept, so the number of fresh starts within a window stays bounded. A confirmed code
 * is deleted and cannot be used twice.
 */
#include "accounts/verification_codes.h"

#include "accounts/account_limits.h"
#include "clock.h"
#include "crypto/secrets.h"
#include "rpc_error.h"
#include "storage/sqlite_database.h"

#include <optional>

namespace velmora::standin {
namespace {

const char* purposeName(CodePurpose purpose)
{
    return purpose == CodePurpose::ConfirmAccount ? "confirm" : "reset";
}

// The digest binds the code to its address, so equal codes of two addresses differ in the table.
std::string codeDigest(const std::string& email, const std::string& code)
{
    return sha256Hex(email + '\n' + code);
}

} // namespace

std::string VerificationCodes::issue(const std::string& email, CodePurpose purpose)
{
    return database_.transaction([&] {
        const double now = clock_.now();
        // Sends are counted per address whatever their purpose, so confirmation and reset codes
        // share one allowance.
        auto recent = database_.query("SELECT COUNT(*) FROM auth_code_sends WHERE email = ? AND sent_at > ?", email,
                                      now - account_limits::kCodeSendWindow);
        recent.step();
        if (recent.integer(0) >= account_limits::kCodeSendsPerWindow) {
            throw rpc_errors::userError("Too many codes were sent to this address. Please try again later.");
        }
        const std::string code = randomSixDigitCode();
        database_.run("INSERT OR REPLACE INTO auth_codes (email, purpose, code_hash, expires_at, attempts) "
                      "VALUES (?, ?, ?, ?, 0)",
                      email, purposeName(purpose), codeDigest(email, code), now + account_limits::kCodeLifetime);
        // Logged only once the limit check has passed, so refused requests do not prolong the
        // wait.
        database_.run("INSERT INTO auth_code_sends (email, sent_at) VALUES (?, ?)", email, now);
        return code;
    });
}

CodePurpose VerificationCodes::confirm(const std::string& email, const std::string& code)
{
    // The failed try must be counted even though the request fails, so the transaction commits
    // before the error is thrown.
    const auto outcome = database_.transaction([&]() -> std::optional<CodePurpose> {
        auto row = database_.query("SELECT purpose, code_hash, expires_at, attempts FROM auth_codes WHERE email = ?",
                                   email);
        // Expiry and the try limit are checked before the code is compared, so once the limit is
        // reached even the right code is refused. A code expiring exactly now is already expired.
        if (!row.step() || row.real(2) <= clock_.now()) {
            throw rpc_errors::userError("The code has expired. Please request a new one.");
        }
        if (row.integer(3) >= account_limits::kCodeAttempts) {
            throw rpc_errors::userError("Too many wrong codes. Please request a new one.");
        }
        if (!sameSecret(row.text(1), codeDigest(email, code))) {
            database_.run("UPDATE auth_codes SET attempts = attempts + 1 WHERE email = ?", email);
            return std::nullopt;
        }
        // Any stored purpose other than "reset" reads as account confirmation, so a new purpose
        // needs changes both here and in purposeName.
        const CodePurpose purpose = row.text(0) == "reset" ? CodePurpose::ResetPassword : CodePurpose::ConfirmAccount;
        database_.run("DELETE FROM auth_codes WHERE email = ?", email);
        return purpose;
    });
    if (!outcome) {
        throw rpc_errors::userError("Invalid verification code.");
    }
    return *outcome;
}

} // namespace velmora::standin
