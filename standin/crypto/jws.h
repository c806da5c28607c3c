#pragma once

// Compact JSON Web Signatures with RS256: header.payload.signature, each part base64url without padding.

#include "crypto/signing_key.h"
#include "json.h"

#include <QByteArray>

#include <optional>

namespace velmora::standin::jws {

QByteArray sign(const Json& payload, const SigningKey& key);

// The payload when the token is well formed, says RS256 and its signature verifies; none otherwise.
std::optional<Json> verify(const QByteArray& token, const SigningKey& key);

} // namespace velmora::standin::jws
