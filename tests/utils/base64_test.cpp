/*
 * Checks the decoding of a JSON value into bytes: Base64 strings decode, while other JSON types
 * and malformed strings give no value.
 */
#include "core/utils/base64.h"

#include <gtest/gtest.h>

namespace velmora::helpers {
namespace {

TEST(BinaryToMemory, DecodesStandardBase64Texts)
{
    EXPECT_EQ(binaryToMemory(Json("aGVsbG8=")), std::optional(QByteArray("hello")));
    EXPECT_EQ(binaryToMemory(Json("iVBORw0KGgo=")), std::optional(QByteArray("\x89PNG\r\n\x1a\n")));
    // An empty string is valid input: it gives an empty array, which differs from no value.
    EXPECT_EQ(binaryToMemory(Json("")), std::optional(QByteArray()));
}

TEST(BinaryToMemory, AnythingElseGivesNone)
{
    // A valid text inside an array or object is not searched for, and one stray character, even
    // after the padding, refuses the whole string.
    for (const Json& value : {Json(false), Json(nullptr), Json(42), Json::array({"aGVsbG8="}),
                              Json{{"data", "aGVsbG8="}}, Json("not base64!"), Json("aGVs*G8="), Json("aGVsbG8=x")}) {
        EXPECT_EQ(binaryToMemory(value), std::nullopt) << value.dump();
    }
}

} // namespace
} // namespace velmora::helpers
