/*
 * Loads an RSA public key and checks tokens with it through OpenSSL. Both ways of configuring the
 * key end in fromPem(), so its type is checked in one place. verify() splits the token, checks the
 * algorithm, then the signature, and only then reads the payload as JSON; a failure at any of
 * these steps ends in the same exception, which does not tell which step refused.
 */
#include "core/services/research/utils/token_verifier.h"

#include "core/config/app_config.h"
#include "core/error/exceptions.h"
#include "core/utils/json_reading.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>

namespace velmora {

namespace {

[[noreturn]] void invalidToken()
{
    throw FailureException(FailureKind::UnreadableReply, QString::fromLatin1(TokenVerifier::kInvalidToken));
}

// One part of the compact form: unpadded base64url in its one spelling. The decoder alone would also take
// padding and a last character with unused bits set, so a part must also be what its bytes encode to.
QByteArray decodePart(const QByteArray& part)
{
    constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
    auto decoded = QByteArray::fromBase64Encoding(part, kBase64Url | QByteArray::AbortOnBase64DecodingErrors);
    // For example "QQ" and "QR" can both decode to the byte "A", but that byte encodes to "QQ", so
    // "QR" is refused, as is the padded "QQ==".
    if (part.isEmpty() || !decoded || (*decoded).toBase64(kBase64Url) != part) {
        invalidToken();
    }
    return *decoded;
}

Json decodeMap(const QByteArray& bytes)
{
    auto value = json::parse(bytes.toStdString());
    if (!value || !value->is_object()) {
        invalidToken();
    }
    return std::move(*value);
}

// SHA-256 with an RSA key and OpenSSL's default PKCS#1 v1.5 padding is what RS256 means. OpenSSL
// may return 0 or a negative number on failure, so only exactly 1 counts as success.
bool signatureVerifies(evp_pkey_st* key, const QByteArray& signingInput, const QByteArray& signature)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    return context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key) == 1
        && EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char*>(signingInput.constData()),
                            size_t(signingInput.size()))
        == 1;
}

} // namespace

TokenVerifier TokenVerifier::fromPem(const QByteArray& pem)
{
    // The BIO reads the caller's bytes without copying them, so `pem` must stay alive until the
    // key is parsed.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
    std::shared_ptr<EVP_PKEY> key(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr,
                                  &EVP_PKEY_free);
    // A well-formed public key of another type, such as an elliptic curve key, parses but is still
    // refused.
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) {
        throw FailureException(FailureKind::Unexpected, QStringLiteral("The token verification key is not an RSA public key in PEM form."));
    }
    return TokenVerifier(std::move(key));
}

TokenVerifier TokenVerifier::fromConfig(const AppConfig& config)
{
    const QString setting = config.value(config_keys::kTokenVerificationKey).trimmed();
    if (setting.isEmpty()) {
        throw FailureException(FailureKind::Unexpected, QStringLiteral("The setting %1 is missing: tokens cannot be verified.")
                              .arg(QString::fromLatin1(config_keys::kTokenVerificationKey)));
    }
    // The PEM marker tells key text from a file path. In key text, a backslash followed by "n"
    // becomes a real line break, which PEM needs between its lines.
    if (setting.contains(QStringLiteral("-----BEGIN"))) {
        QString pem = setting;
        return fromPem(pem.replace(QStringLiteral("\\n"), QStringLiteral("\n")).toUtf8());
    }
    QFile file(config.resolvePath(setting));
    if (!file.open(QIODevice::ReadOnly)) {
        throw FailureException(FailureKind::Unexpected, QStringLiteral("The token verification key file %1 cannot be read: %2")
                              .arg(file.fileName(), file.errorString()));
    }
    return fromPem(file.readAll());
}

Json TokenVerifier::verify(const Secret& token) const
{
    const QString& text = token.reveal();
    // With ASCII alone the conversion below loses nothing; toLatin1() would otherwise replace
    // characters it cannot represent.
    if (!std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 128; })) {
        invalidToken();
    }
    const QByteArray compact = text.toLatin1();
    // split() keeps empty parts: "a..c" gives three and fails later in decodePart(), while
    // "a.b.c." gives four and fails here.
    const QList<QByteArray> parts = compact.split('.');
    if (parts.size() != 3) {
        invalidToken();
    }
    const Json header = decodeMap(decodePart(parts[0]));
    const auto alg = header.find("alg");
    if (alg == header.end() || *alg != "RS256") {
        invalidToken();
    }
    const QByteArray payload = decodePart(parts[1]);
    const QByteArray signature = decodePart(parts[2]);
    // The signature covers the first two parts as received, still encoded, with the dot between
    // them, not their decoded bytes.
    if (!signatureVerifies(key_.get(), parts[0] + '.' + parts[1], signature)) {
        invalidToken();
    }
    // Parsed last, so JSON from a payload whose signature does not match is never interpreted.
    return decodeMap(payload);
}

} // namespace velmora
