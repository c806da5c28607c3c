#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

typedef struct evp_pkey_st EVP_PKEY;

namespace velmora::standin {

// The stand-in's RSA key that signs session tokens (RS256).
class SigningKey {
public:
    // Reads the private key from the file; when there is none, makes a new 4096-bit key and writes it
    // there, readable by the owner only. Throws std::runtime_error on failure.
    static SigningKey loadOrCreate(const QString& path);

    // The public key as PEM (SubjectPublicKeyInfo), for the client's configuration.
    QByteArray publicKeyPem() const;

    // RSASSA-PKCS1-v1_5 with SHA-256 over the data.
    QByteArray sign(const QByteArray& data) const;
    bool verify(const QByteArray& data, const QByteArray& signature) const;

private:
    explicit SigningKey(std::shared_ptr<EVP_PKEY> key) : key_(std::move(key)) {}

    std::shared_ptr<EVP_PKEY> key_;
};

} // namespace velmora::standin
