/*
 * Splits a compact token into its three dot-separated parts and decodes them from unpadded
 * base64url. The verifying path accepts one algorithm name and one key size, and checks the
 * signature before it hands out the payload; the other path decodes the payload straight away.
 */
#include "session_tokens.h"

#include <QList>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace velmora::test {
namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

standin::Json decodePart(const QByteArray& part)
{
    // With exceptions turned off, text that is not JSON gives a discarded value instead of
    // throwing.
    return standin::Json::parse(QByteArray::fromBase64(part, kBase64Url).toStdString(), nullptr, false);
}

bool rs256Verifies(const QByteArray& signingInput, const QByteArray& signature, const QByteArray& pem)
{
    // The BIO reads the PEM bytes in place without copying them, so the array must outlive it.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                            &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The order matters: an unreadable PEM leaves the key null, and the later calls must not see
    // it. OpenSSL returns 1 for a match but 0 or a negative number otherwise, hence the comparison
    // with 1.
    return key && EVP_PKEY_get_bits(key.get()) == 4096
        && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1
        && EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            std::size_t(signature.size()),
                            reinterpret_cast<const unsigned char*>(signingInput.constData()),
                            std::size_t(signingInput.size()))
               == 1;
}

} // namespace

std::optional<standin::Json> verifiedPayload(const std::string& token, const QByteArray& publicKeyPem)
{
    const QList<QByteArray> parts = QByteArray::fromStdString(token).split('.');
    if (parts.size() != 3 || decodePart(parts[0]).value("alg", standin::Json()) != "RS256") {
        return std::nullopt;
    }
    // The signature covers the first two parts as they were sent, still encoded, so they are
    // joined again rather than re-encoded from JSON.
    if (!rs256Verifies(parts[0] + '.' + parts[1], QByteArray::fromBase64(parts[2], kBase64Url), publicKeyPem)) {
        return std::nullopt;
    }
    return decodePart(parts[1]);
}

standin::Json unverifiedPayload(const std::string& token)
{
    const QList<QByteArray> parts = QByteArray::fromStdString(token).split('.');
    return parts.size() == 3 ? decodePart(parts[1]) : standin::Json();
}

} // namespace velmora::test
