/*
 * Loads an RSA private key from a PEM file, or creates the file with a new key, and then signs and
 * checks bytes with it. Instances come from loadOrCreate, and copies share one OpenSSL key through
 * the shared pointer. Failures to load, encode or sign throw, while verify answers false for an
 * error as well as for a mismatch.
 */
#include "crypto/signing_key.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <stdexcept>

namespace velmora::standin {
namespace {

constexpr unsigned kKeyBits = 4096;

using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// Copies the bytes out, because the memory belongs to the BIO and goes away with it.
QByteArray bioBytes(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, qsizetype(size));
}

std::shared_ptr<EVP_PKEY> readPrivateKey(const QByteArray& pem)
{
    Bio bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
    // A key of another type is refused here, since sign and verify set RSA padding. EVP_PKEY_free
    // accepts null, so one branch serves both failures.
    if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(key);
        throw std::runtime_error("the signing key file does not hold an RSA private key");
    }
    return std::shared_ptr<EVP_PKEY>(key, &EVP_PKEY_free);
}

QByteArray privateKeyPem(EVP_PKEY* key)
{
    Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
    // No cipher and no passphrase are given, so the PEM is written unencrypted and the file
    // permissions are what protect it.
    if (PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        throw std::runtime_error("cannot encode the signing key");
    }
    return bioBytes(bio.get());
}

} // namespace

SigningKey SigningKey::loadOrCreate(const QString& path)
{
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("cannot read the signing key " + path.toStdString());
        }
        return SigningKey(readPrivateKey(file.readAll()));
    }
    EVP_PKEY* generated = EVP_RSA_gen(kKeyBits);
    if (!generated) {
        throw std::runtime_error("cannot generate the signing key");
    }
    std::shared_ptr<EVP_PKEY> key(generated, &EVP_PKEY_free);
    // NewOnly makes the open fail if the file appeared after the exists() check, so another
    // process's key is not overwritten. The permissions apply from creation on, and the flush
    // brings out write errors that buffering would hide.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(privateKeyPem(key.get())) < 0 || !file.flush()) {
        throw std::runtime_error("cannot write the signing key " + path.toStdString());
    }
    return SigningKey(std::move(key));
}

QByteArray SigningKey::publicKeyPem() const
{
    Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (PEM_write_bio_PUBKEY(bio.get(), key_.get()) != 1) {
        throw std::runtime_error("cannot encode the public key");
    }
    return bioBytes(bio.get());
}

QByteArray SigningKey::sign(const QByteArray& data) const
{
    DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Owned by the digest context, so it must not be freed separately.
    EVP_PKEY_CTX* keyContext = nullptr;
    std::size_t size = 0;
    if (!context || EVP_DigestSignInit(context.get(), &keyContext, EVP_sha256(), nullptr, key_.get()) != 1
        || EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) != 1
        || EVP_DigestSign(context.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(data.constData()),
                          std::size_t(data.size()))
               != 1) {
        throw std::runtime_error("cannot sign");
    }
    QByteArray signature(qsizetype(size), Qt::Uninitialized);
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(data.constData()), std::size_t(data.size()))
        != 1) {
        throw std::runtime_error("cannot sign");
    }
    // The second call stores the real length in size, which may be below the reported maximum.
    signature.resize(qsizetype(size));
    return signature;
}

bool SigningKey::verify(const QByteArray& data, const QByteArray& signature) const
{
    DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    EVP_PKEY_CTX* keyContext = nullptr;
    return context && EVP_DigestVerifyInit(context.get(), &keyContext, EVP_sha256(), nullptr, key_.get()) == 1
        && EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) == 1
        && EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            std::size_t(signature.size()), reinterpret_cast<const unsigned char*>(data.constData()),
                            std::size_t(data.size()))
               == 1;
}

} // namespace velmora::standin
