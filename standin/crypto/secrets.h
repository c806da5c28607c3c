#pragma once

// Random secrets and their digests. Secrets are stored only as digests; the clear text goes to the
// one who asked for it and nowhere else.

#include <QByteArray>

#include <optional>
#include <string>
#include <string_view>

namespace velmora::standin {

QByteArray randomBytes(int count);
// 32 random bytes as base64url text: refresh tokens, reset tokens, OAuth codes and access tokens.
std::string randomToken();
// A code of six decimal digits, each digit equally likely.
std::string randomSixDigitCode();
// SHA-256 of the text, as lower-case hex: how secrets are looked up in the database.
std::string sha256Hex(std::string_view text);
// Constant-time comparison of two texts of any length.
bool sameSecret(std::string_view a, std::string_view b);

} // namespace velmora::standin
