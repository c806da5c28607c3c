#pragma once

#include <string>
#include <string_view>

namespace velmora::standin {

// Salted scrypt hashes, stored as "scrypt$<log2 N>$<r>$<p>$<salt>$<hash>" (base64 parts), so the
// cost of each hash travels with it.
std::string hashPassword(std::string_view password, int log2Cost);

// Whether the password matches the stored hash; false for any malformed stored text.
bool verifyPassword(std::string_view password, std::string_view stored);

} // namespace velmora::standin
