/*
 * Builds compact JWS strings from dot-joined base64url segments, for tests that need both
 * acceptable and unacceptable tokens. Header and payload go through part(), and a signature or MAC
 * is computed over exactly the text header.payload before it is appended as the third segment. Key
 * pairs come from OpenSSL and sit behind a shared pointer, so copies of a TestKey share one pair.
 */
#include "test_tokens.h"

#include <QList>
#include <QMessageAuthenticationCode>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <stdexcept>

namespace velmora::test {

namespace {

QByteArray part(const Json& value)
{
    return base64Url(QByteArray::fromStdString(value.dump()));
}

} // namespace

QByteArray base64Url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

TestKey TestKey::rsa()
{
    TestKey key;
    // The header only forward-declares the key type, so the deleter has to be given here; it runs
    // when the last copy goes.
    key.key_.reset(EVP_RSA_gen(2048), &EVP_PKEY_free);
    if (!key.key_) {
        throw std::runtime_error("cannot generate an RSA key");
    }
    return key;
}

TestKey TestKey::ec()
{
    TestKey key;
    key.key_.reset(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    if (!key.key_) {
        throw std::runtime_error("cannot generate an EC key");
    }
    return key;
}

QByteArray TestKey::publicPem() const
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_PUBKEY(bio.get(), key_.get());
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, so the bytes are copied into the result before
    // the BIO is freed.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, size);
}

QString TestKey::signRs256(const Json& payload, Json header) const
{
    const QByteArray input = part(header) + '.' + part(payload);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    size_t size = 0;
    EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key_.get());
    // With no output buffer this call only reports the largest possible size; the second call
    // signs and sets the real length, to which the array is then cut.
    EVP_DigestSign(context.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(input.constData()),
                   size_t(input.size()));
    QByteArray signature(qsizetype(size), '\0');
    EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                   reinterpret_cast<const unsigned char*>(input.constData()), size_t(input.size()));
    signature.resize(qsizetype(size));
    return QString::fromLatin1(input + '.' + base64Url(signature));
}

QString unsignedToken(const Json& payload)
{
    return QString::fromLatin1(part(Json{{"alg", "none"}}) + '.' + part(payload) + '.');
}

QString signHs256(const Json& payload, const QByteArray& secret)
{
    const QByteArray input = part(Json{{"alg", "HS256"}, {"typ", "JWT"}}) + '.' + part(payload);
    const QByteArray mac = QMessageAuthenticationCode::hash(input, secret, QCryptographicHash::Sha256);
    return QString::fromLatin1(input + '.' + base64Url(mac));
}

QString withPayload(const QString& token, const Json& payload)
{
    // The token needs at least two segments, or index 1 is out of range.
    QList<QByteArray> parts = token.toLatin1().split('.');
    parts[1] = part(payload);
    return QString::fromLatin1(parts.join('.'));
}

} // namespace velmora::test
