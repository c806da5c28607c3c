#pragma once

// Reading the stand-in's session tokens the way a client must: split the compact form, check the
// RS256 signature against the published PEM key with OpenSSL, decode the payload.

#include "json.h"

#include <QByteArray>

#include <optional>
#include <string>

namespace velmora::test {

// The payload when the token's header says RS256 and its signature verifies with the key.
std::optional<standin::Json> verifiedPayload(const std::string& token, const QByteArray& publicKeyPem);

// The payload without checking anything (to look at a token that must fail).
standin::Json unverifiedPayload(const std::string& token);

} // namespace velmora::test
