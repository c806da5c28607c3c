#include "crypto/jws.h"

#include <QList>

namespace velmora::standin::jws {
namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray encode(const QByteArray& bytes)
{
    return bytes.toBase64(kBase64Url);
}

// Strict: a part is refused unless it is exactly what its bytes encode to, so padding and unused bits set in
// the last character (which the decoder alone would let through) give no second spelling of a token.
std::optional<QByteArray> decode(const QByteArray& text)
{
    auto result = QByteArray::fromBase64Encoding(text, kBase64Url | QByteArray::AbortOnBase64DecodingErrors);
    if (!result || encode(*result) != text) {
        return std::nullopt;
    }
    return *result;
}

std::optional<Json> decodeObject(const QByteArray& text)
{
    const auto bytes = decode(text);
    if (!bytes) {
        return std::nullopt;
    }
    Json value = parseOutsideJson(bytes->toStdString());
    if (value.is_discarded() || !value.is_object()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

QByteArray sign(const Json& payload, const SigningKey& key)
{
    const Json header{{"alg", "RS256"}, {"typ", "JWT"}};
    const QByteArray signingInput = encode(toJsonBytes(header)) + '.' + encode(toJsonBytes(payload));
    return signingInput + '.' + encode(key.sign(signingInput));
}

std::optional<Json> verify(const QByteArray& token, const SigningKey& key)
{
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3) {
        return std::nullopt;
    }
    const auto header = decodeObject(parts[0]);
    const auto signature = decode(parts[2]);
    if (!header || header->value("alg", Json()) != "RS256" || !signature) {
        return std::nullopt;
    }
    if (!key.verify(parts[0] + '.' + parts[1], *signature)) {
        return std::nullopt;
    }
    return decodeObject(parts[1]);
}

} // namespace velmora::standin::jws
