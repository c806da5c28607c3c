#pragma once

#include "core/utils/json.h"
#include "core/utils/secret.h"

#include <QByteArray>

#include <memory>

struct evp_pkey_st;

namespace velmora {

class AppConfig;

// Verifies the server's session tokens (JWS compact form) against the deployment's RSA public key.
// Only RS256 is accepted: a token naming any other algorithm ("none", "HS256", ...), or none, is refused,
// so a token cannot choose a weaker check for itself.
class TokenVerifier {
public:
    static constexpr auto kInvalidToken = "Invalid Token";

    // Reads an RSA public key in PEM form (a "PUBLIC KEY" block). Throws FailureException when it is not one.
    static TokenVerifier fromPem(const QByteArray& pem);

    // The key named by the configuration: PEM text (line breaks may be written as "\n"), or the path of
    // a PEM file. Throws FailureException when it is missing or unreadable.
    static TokenVerifier fromConfig(const AppConfig& config);

    // The token's payload, a JSON map. Throws FailureException(unreadable reply, "Invalid Token") unless the token is three
    // base64url parts whose header names RS256, whose signature verifies and whose payload is a map.
    // The payload's "exp" is not examined here.
    Json verify(const Secret& token) const;

private:
    explicit TokenVerifier(std::shared_ptr<evp_pkey_st> key) : key_(std::move(key)) {}

    std::shared_ptr<evp_pkey_st> key_;
};

} // namespace velmora
