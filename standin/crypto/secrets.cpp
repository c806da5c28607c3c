/*
 * Draws secrets from OpenSSL's random generator, and digests and compares them. The token and the
 * code are both built on randomBytes, which throws rather than return bytes that were not filled.
 */
#include "crypto/secrets.h"

#include <QCryptographicHash>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <cstdint>
#include <stdexcept>

namespace velmora::standin {

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1) {
        throw std::runtime_error("no random bytes available");
    }
    return bytes;
}

std::string randomToken()
{
    return randomBytes(32).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
}

std::string randomSixDigitCode()
{
    constexpr std::uint32_t kRange = 1'000'000;
    // The largest multiple of kRange that fits: 4294967295 - 967295 = 4294000000. Below it each
    // code has exactly 4294 source values; a draw at or above it is thrown away and repeated.
    constexpr std::uint32_t kLimit = UINT32_MAX - UINT32_MAX % kRange; // rejects the biased tail
    while (true) {
        const QByteArray bytes = randomBytes(4);
        std::uint32_t value = 0;
        for (char byte : bytes) {
            value = (value << 8) | std::uint8_t(byte);
        }
        if (value < kLimit) {
            const std::string digits = std::to_string(value % kRange);
            // Restores leading zeros: a remainder of 42 becomes "000042".
            return std::string(6 - digits.size(), '0') + digits;
        }
    }
}

std::string sha256Hex(std::string_view text)
{
    return QCryptographicHash::hash(QByteArrayView(text.data(), qsizetype(text.size())), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

bool sameSecret(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace velmora::standin
