/*
 * Turns a password into a self-describing scrypt text and checks a password against such a text.
 * Both directions run the same key derivation: hashing with a fresh random salt, checking with the
 * salt and cost read back from the text. Block size and parallelism are stored too, but checking
 * accepts just the constants below, so changing one makes texts written earlier stop matching.
 */
#include "crypto/password_hash.h"

#include "crypto/secrets.h"

#include <QByteArray>
#include <QList>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace velmora::standin {
namespace {

constexpr std::uint64_t kBlockSize = 8;
constexpr std::uint64_t kParallelism = 1;
constexpr int kHashBytes = 32;
constexpr int kSaltBytes = 16;
constexpr int kMaxLog2Cost = 20;

std::optional<QByteArray> scrypt(std::string_view password, const QByteArray& salt, int log2Cost, std::uint64_t r,
                                 std::uint64_t p)
{
    const std::uint64_t n = std::uint64_t(1) << log2Cost;
    // OpenSSL refuses to run when scrypt needs more than this limit. With log2Cost 14, r 8 and p 1
    // the derivation takes about 16 MiB and the limit comes to 32 + 16 = 48 MiB.
    const std::uint64_t maxMemory = 256 * n * r * p + (std::uint64_t(16) << 20);
    QByteArray key(kHashBytes, Qt::Uninitialized);
    if (EVP_PBE_scrypt(password.data(), password.size(), reinterpret_cast<const unsigned char*>(salt.constData()),
                       std::size_t(salt.size()), n, r, p, maxMemory, reinterpret_cast<unsigned char*>(key.data()),
                       std::size_t(key.size()))
        != 1) {
        return std::nullopt;
    }
    return key;
}

} // namespace

std::string hashPassword(std::string_view password, int log2Cost)
{
    if (log2Cost < 1 || log2Cost > kMaxLog2Cost) {
        throw std::invalid_argument("password hash cost out of range");
    }
    const QByteArray salt = randomBytes(kSaltBytes);
    const auto key = scrypt(password, salt, log2Cost, kBlockSize, kParallelism);
    if (!key) {
        throw std::runtime_error("cannot hash the password");
    }
    return "scrypt$" + std::to_string(log2Cost) + '$' + std::to_string(kBlockSize) + '$'
        + std::to_string(kParallelism) + '$' + salt.toBase64().toStdString() + '$' + key->toBase64().toStdString();
}

bool verifyPassword(std::string_view password, std::string_view stored)
{
    const QList<QByteArray> parts = QByteArray(stored.data(), qsizetype(stored.size())).split('$');
    if (parts.size() != 6 || parts[0] != "scrypt") {
        return false;
    }
    bool ok[3] = {};
    const int log2Cost = parts[1].toInt(&ok[0]);
    const std::uint64_t r = parts[2].toULongLong(&ok[1]);
    const std::uint64_t p = parts[3].toULongLong(&ok[2]);
    // The cost is checked before it reaches the shift in scrypt(), so a damaged text cannot ask
    // for an undefined shift or a huge allocation.
    if (!ok[0] || !ok[1] || !ok[2] || log2Cost < 1 || log2Cost > kMaxLog2Cost || r != kBlockSize
        || p != kParallelism) {
        return false;
    }
    const QByteArray expected = QByteArray::fromBase64(parts[5]);
    const auto actual = scrypt(password, QByteArray::fromBase64(parts[4]), log2Cost, r, p);
    // Sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
    // sides.
    return actual && expected.size() == actual->size()
        && CRYPTO_memcmp(expected.constData(), actual->constData(), std::size_t(expected.size())) == 0;
}

} // namespace velmora::standin
