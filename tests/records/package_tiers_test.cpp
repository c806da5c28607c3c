/*
 * Checks how a package's slug decides its tier, its display name, the tier to upgrade to and its
 * colours. Each TierCase row goes through the static Package functions, and its slug is also put
 * into a Package to check that getColor agrees with getColorFromSlug. Separate tests cover a slug
 * that is absent and a theme without status colours.
 */
#include "core/common/entity/package.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// The values differ from one another, so an expected colour points to a single field: 0xFF7700AA
// can only be the accent.
const ThemeColors kTheme{.primary = QColor::fromRgba(0xFF3344CC),
                         .onPrimary = QColor::fromRgba(0xFFFAFAFA),
                         .status = StatusColors{.success = QColor::fromRgba(0xFF00AA00),
                                                .warning = QColor::fromRgba(0xFFAA5500),
                                                .accent = QColor::fromRgba(0xFF7700AA)}};

// Expected answers for one slug. A tier of -1 means no tier word was found, and the next tier is
// then free. std::nullopt in nextSlug and nextName means nothing lies above, as for max.
struct TierCase {
    const char* slug;
    int tier;
    std::optional<QString> nextSlug;
    QString name;
    std::optional<QString> nextName;
    bool canUpgrade;
    QRgb colour;
    QRgb textColour;
};

void PrintTo(const TierCase& row, std::ostream* out)
{
    *out << '"' << row.slug << '"';
}

class PackageTier : public ::testing::TestWithParam<TierCase> {};

TEST_P(PackageTier, FollowsTheTierWordTheSlugContains)
{
    const TierCase& row = GetParam();
    const QString slug = QString::fromUtf8(row.slug);
    EXPECT_EQ(Package::getTierIndex(slug), row.tier);
    EXPECT_EQ(Package::getNextTierSlug(slug), row.nextSlug);
    EXPECT_EQ(Package::getPackageName(slug), row.name);
    EXPECT_EQ(Package::getNextTier(slug), row.nextName);
    EXPECT_EQ(Package::canUpgrade(slug), row.canUpgrade);
    EXPECT_EQ(Package::getColorFromSlug(slug, kTheme).rgba(), row.colour);
    EXPECT_EQ(Package::getTextColorFromSlug(slug, kTheme).rgba(), row.textColour);
    EXPECT_EQ(Package{.slug = slug}.getColor(kTheme).rgba(), row.colour);
}

const QString kFree = QStringLiteral("free");
const QString kPro = QStringLiteral("pro");
const QString kMax = QStringLiteral("max");

// Pro's 0xFF20B8CD and white are not in kTheme, so they do not follow the theme. An unknown slug
// such as "enterprise" keeps its own name but is coloured like free.
INSTANTIATE_TEST_SUITE_P(
    Slugs, PackageTier,
    ::testing::Values(
        TierCase{"free", 0, kPro, QStringLiteral("Free"), QStringLiteral("Pro"), true, 0xFF3344CC, 0xFFFAFAFA},
        TierCase{"pro_monthly", 1, kMax, QStringLiteral("Pro"), QStringLiteral("Max"), true, 0xFF20B8CD, 0xFFFFFFFF},
        TierCase{"MAX", 2, std::nullopt, QStringLiteral("Max"), std::nullopt, false, 0xFF7700AA, 0xFF000000},
        TierCase{"", -1, kFree, QString(), QStringLiteral("Free"), true, 0xFF3344CC, 0xFFFAFAFA},
        TierCase{"enterprise", -1, kFree, QStringLiteral("Enterprise"), QStringLiteral("Free"), true, 0xFF3344CC,
                 0xFFFAFAFA},
        // A slug naming two tiers belongs to the first in tier order, but takes max's colours.
        TierCase{"promax", 1, kMax, QStringLiteral("Pro"), QStringLiteral("Max"), true, 0xFF7700AA, 0xFF000000}),
    [](const ::testing::TestParamInfo<TierCase>& info) {
        // GoogleTest rejects an empty test name, so the row with the empty slug needs a word of
        // its own.
        return std::string(*info.param.slug ? info.param.slug : "empty");
    });

TEST(PackageTier, NoSlugIsTreatedLikeAnEmptyOne)
{
    EXPECT_EQ(Package::getNextTierSlug(std::nullopt), kFree);
    EXPECT_EQ(Package::getNextTier(std::nullopt), QStringLiteral("Free"));
    EXPECT_TRUE(Package::canUpgrade(std::nullopt));
    EXPECT_EQ(Package::getColorFromSlug(std::nullopt, kTheme).rgba(), 0xFF3344CCu);
}

// With status left out there is no accent to use, so max takes the primary colour.
TEST(PackageTier, MaxColourFallsBackToPrimaryWithoutStatusColours)
{
    const ThemeColors plain{.primary = QColor::fromRgba(0xFF3344CC), .onPrimary = Qt::white};
    EXPECT_EQ(Package::getColorFromSlug(kMax, plain).rgba(), 0xFF3344CCu);
}

} // namespace
} // namespace velmora::test
