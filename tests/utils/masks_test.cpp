/*
 * Runs tables of texts through maskString, which stars all but the last three characters, and
 * avatarText, which gives an upper-case initial, or "V" without a name.
 */
#include "core/utils/masks.h"

#include <gtest/gtest.h>

namespace velmora::helpers {
namespace {

TEST(MaskString, HidesAllButTheLastThree)
{
    // An emoji takes two UTF-16 units in a QString but counts as one character here: "ab😀cd" has
    // five, giving two stars and three kept. Spaces are counted and starred like the rest.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"ab", "ab"},
        {"abc", "abc"},
        {"abcd", "*bcd"},
        {"07712345678", "********678"},
        {"+33 6 12 34", "******** 34"},
        {"ab😀cd", "**😀cd"},
        {"😀😀😀😀", "*😀😀😀"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(maskString(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
    }
}

TEST(AvatarText, FirstLetterInUpperCaseOrV)
{
    const std::pair<std::optional<QString>, const char*> cases[] = {
        {std::nullopt, "V"},
        {QString(), "V"},
        {QStringLiteral("élise"), "É"},
        {QStringLiteral("amara Diallo"), "A"},
        {QStringLiteral("Zoë"), "Z"},
        {QStringLiteral("ñ"), "Ñ"},
        {QStringLiteral("7eleven"), "7"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(avatarText(name), QString::fromUtf8(expected)) << name.value_or(QStringLiteral("<none>")).toStdString();
    }
}

} // namespace
} // namespace velmora::helpers
