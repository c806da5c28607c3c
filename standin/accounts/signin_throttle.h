#pragma once

#include <string>

namespace velmora::standin {

class Clock;
class SqliteDatabase;

// Slows down password guessing: after a few failed sign-ins of one login within a window, that
// login is refused until the window has passed.
class SigninThrottle {
public:
    SigninThrottle(SqliteDatabase& database, const Clock& clock) : database_(database), clock_(clock) {}

    bool isPaused(const std::string& login) const;
    void recordFailure(const std::string& login);
    void clear(const std::string& login);

private:
    SqliteDatabase& database_;
    const Clock& clock_;
};

} // namespace velmora::standin
