/*
 * Pins down generateHash, by which a cached list is matched to its query: SHA-256 in lower-case
 * hex over the JSON text with its keys sorted. Member order must leave the hash alone, changed
 * content must alter it, and a value that JSON cannot express gives an error in place of a hash.
 */
#include "core/data/generate_hash.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmora {
namespace {

TEST(GenerateHash, IsTheSha256OfTheKeySortedText)
{
    // printf '%s' '{"a":1,"b":[{"c":true,"d":"é"}]}' | sha256sum
    const Json query = Json::parse(R"({"b": [{"d": "é", "c": true}], "a": 1})");
    EXPECT_EQ(generateHash(query), QStringLiteral("5209f35e70119cca35a4f20dceb737245bc499bf3ae7d3052dcf33c586b6d58d"));
}

TEST(GenerateHash, MemberOrderDoesNotMatterAtAnyDepth)
{
    const Json query = Json::parse(
        R"({"domain": [["state", "=", "done"]], "offset": 25, "limit": 25, "context": {"lang": "fr", "tz": "UTC"}})");
    const Json reordered = Json::parse(
        R"({"context": {"tz": "UTC", "lang": "fr"}, "limit": 25, "offset": 25, "domain": [["state", "=", "done"]]})");
    EXPECT_EQ(generateHash(query), generateHash(reordered));
}

TEST(GenerateHash, DifferentContentGivesADifferentHash)
{
    const Json query = Json::parse(R"({"domain": [], "offset": 0, "limit": 25})");
    // Each variant departs from query in one respect, the offset, an added member or the domain,
    // and is compared with query only.
    for (const char* other : {R"({"domain": [], "offset": 25, "limit": 25})",
                              R"({"domain": [], "offset": 0, "limit": 25, "force": true})",
                              R"({"domain": [1, 2], "offset": 0, "limit": 25})",
                              R"({"domain": [2, 1], "offset": 0, "limit": 25})"}) {
        EXPECT_NE(generateHash(query), generateHash(Json::parse(other))) << other;
    }
}

TEST(GenerateHash, IsSixtyFourLowerCaseHexDigits)
{
    const auto hash = generateHash(Json::object());
    ASSERT_TRUE(hash);
    EXPECT_EQ(hash->size(), 64);
    EXPECT_EQ(*hash, hash->toLower());
}

TEST(GenerateHash, ValueWithoutJsonFormFails)
{
    // JSON has no NaN, and a plain dump would write it as null, so the hash would stand for a
    // different query.
    const Json query = {{"offset", 0}, {"ratio", std::numeric_limits<double>::quiet_NaN()}};
    const auto hash = generateHash(query);
    ASSERT_FALSE(hash);
    EXPECT_EQ(hash.error().message, QStringLiteral("The query holds a number that has no JSON form"));
}

} // namespace
} // namespace velmora
