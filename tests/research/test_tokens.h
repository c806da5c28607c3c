#pragma once

// Tokens made by the test itself: signed with a key the test generates, or forged in the ways an
// attacker would try (another key, "alg" none, HS256 keyed with the public key, a changed payload).

#include "core/utils/json.h"

#include <QByteArray>
#include <QString>

#include <memory>

struct evp_pkey_st;

namespace velmora::test {

class TestKey {
public:
    // A fresh RSA key pair (2048 bits keeps the tests quick; the server's is 4096).
    static TestKey rsa();
    // A fresh EC key pair: a public key of the wrong kind for session tokens.
    static TestKey ec();

    QByteArray publicPem() const;
    // A compact JWS: base64url(header).base64url(payload).base64url(RS256 signature).
    QString signRs256(const Json& payload, Json header = {{"alg", "RS256"}, {"typ", "JWT"}}) const;

private:
    std::shared_ptr<evp_pkey_st> key_;
};

QByteArray base64Url(const QByteArray& bytes);

// header.payload. with no signature ("alg" none).
QString unsignedToken(const Json& payload);

// HS256 keyed with the given secret (an attacker keys it with the server's public key text).
QString signHs256(const Json& payload, const QByteArray& secret);

// The token with its payload replaced by another one, the signature kept.
QString withPayload(const QString& token, const Json& payload);

} // namespace velmora::test
