/*
 * Limits sign-in attempts by counting a login's stored failures inside a sliding window. No pause
 * is stored: it follows from the count at each check and ends once enough failures have aged out.
 */
#include "accounts/signin_throttle.h"

#include "accounts/account_limits.h"
#include "clock.h"
#include "storage/sqlite_database.h"

namespace velmora::standin {

bool SigninThrottle::isPaused(const std::string& login) const
{
    auto row = database_.query("SELECT COUNT(*) FROM auth_signin_failures WHERE login = ? AND failed_at > ?", login,
                               clock_.now() - account_limits::kSigninWindow);
    // COUNT(*) gives a row even without failures, so the result of step needs no check.
    row.step();
    return row.integer(0) >= account_limits::kSigninFailures;
}

void SigninThrottle::recordFailure(const std::string& login)
{
    database_.run("INSERT INTO auth_signin_failures (login, failed_at) VALUES (?, ?)", login, clock_.now());
}

void SigninThrottle::clear(const std::string& login)
{
    database_.run("DELETE FROM auth_signin_failures WHERE login = ?", login);
}

} // namespace velmora::standin
