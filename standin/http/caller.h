#pragma once

#include <cstdint>
#include <string>

namespace velmora::standin {

// Who is calling a signed route. Always derived from the verified bearer token and the account it
// names, never from a value in the request.
struct Caller {
    std::int64_t uid = 0;
    std::int64_t partnerId = 0;
    std::string login;        // the account's e-mail address
    std::string lang = "en_US";
    std::string tz;           // empty when the account has none
    std::string sessionId;    // the sign-in session the token belongs to
};

} // namespace velmora::standin
