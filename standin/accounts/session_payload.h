#pragma once

#include "json.h"

#include <string>

namespace velmora::standin {

class AccountDirectory;
struct Credential;

// The payload of a session token: the signed-in user as the client reads it (user, partner,
// context, currencies...), the session it belongs to, its expiry in seconds (a real number) and
// the refresh token.
Json sessionPayload(const AccountDirectory& directory, const Credential& credential, const std::string& sid,
                    const std::string& refreshToken, double expiresAt);

} // namespace velmora::standin
