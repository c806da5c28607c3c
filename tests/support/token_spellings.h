#pragma once

// Other spellings of a genuine compact token (header.payload.signature, unpadded base64url): each decodes to
// the same bytes with a lenient decoder, so a verifier that accepts one lets a token be written several ways.

#include <QByteArray>

#include <string>
#include <utility>
#include <vector>

namespace velmora::test {

inline std::vector<std::pair<std::string, std::string>> otherSpellingsOf(const std::string& token)
{
    static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    const auto firstDot = token.find('.');
    const auto lastDot = token.rfind('.');
    const std::pair<const char*, std::pair<size_t, size_t>> parts[] = {
        {"header", {0, firstDot}}, {"payload", {firstDot + 1, lastDot}}, {"signature", {lastDot + 1, token.size()}}};

    std::vector<std::pair<std::string, std::string>> spellings;
    for (const auto& [name, range] : parts) {
        const auto [begin, end] = range;
        const size_t length = end - begin;
        if (length % 4 == 0) {
            continue; // no padding and no unused bits in this part
        }
        std::string padded = token;
        padded.insert(end, std::string(4 - length % 4, '='));
        spellings.emplace_back(std::string("padding after the ") + name, padded);
        // The lowest bit of the last character is never used when the part's length is not a multiple of 4.
        std::string unusedBit = token;
        char& last = unusedBit[end - 1];
        last = kAlphabet[kAlphabet.find(last) | 1];
        spellings.emplace_back(std::string("an unused bit set in the ") + name, unusedBit);
    }
    for (const char foreign : {'+', '/', '*', '='}) {
        std::string replaced = token;
        replaced[lastDot + 1] = foreign;
        spellings.emplace_back(std::string("'") + foreign + "' in the signature", replaced);
    }
    std::string spaced = token;
    spaced.insert(lastDot + 5, " ");
    spellings.emplace_back("a space in the signature", spaced);
    return spellings;
}

} // namespace velmora::test
