// The design tokens: both colour schemes, the status colours and their interpolation, the text theme.

#include "core/theme/app_theme.h"

#include <QtMath>

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

// CIE L* of an sRGB colour: the "tone" of Material's tonal palettes.
qreal lightness(const QColor& color)
{
    // Undoes the sRGB transfer curve for a channel from 0 to 1. Near black the curve is a straight
    // line, above 0.04045 a power.
    const auto linear = [](qreal channel) {
        return channel <= 0.04045 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
    };
    // The relative luminance. The three weights add up to 1, so white gives 1 and black 0.
    const qreal y = 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
    const qreal e = 216.0 / 24389.0;
    // The cube root holds down to a lightness of 8; below that the formula is a straight line. The
    // dark surface of tone 6 is measured on that line. #121212 falls there too: its y is near
    // 0.006 and its lightness about 5.5.
    const qreal f = y > e ? std::cbrt(y) : (24389.0 / 27.0 * y + 16) / 116;
    // White has f = 1 and gives 100, black has f = 16/116 and gives 0, and #777777 comes out near
    // 50.
    return 116 * f - 16;
}

TEST(ColorSchemes, TheApplicationsOwnRolesAreSetAndTheOthersKeepTheirGeneratedValues)
{
    // These are the schemes the application uses, with its own roles already set over the
    // generated ones.
    const ColorScheme light = AppTheme::light().colors;
    const ColorScheme dark = AppTheme::dark().colors;
    struct Case {
        const char* role;
        QColor actual;
        QColor expected;
    };
    for (const Case& c : {
             // fromRgb() makes an opaque colour whatever the top byte is, while fromRgba() reads
             // that byte as alpha. The shadow 0x0A000000 is therefore black at alpha 10 of 255,
             // and the scrim 0x60000000 black at alpha 96.
             Case{"light primary", light.primary, QColor::fromRgb(0x0077B5)},
             Case{"light primaryContainer", light.primaryContainer, QColor::fromRgb(0xE1F5FE)},
             Case{"light secondary", light.secondary, QColor::fromRgb(0x6B7280)},
             Case{"light surface", light.surface, QColor::fromRgb(0xFFFDF7)},
             Case{"light surfaceContainer", light.surfaceContainer, QColor::fromRgb(0xF8F6F0)},
             Case{"light shadow", light.shadow, QColor::fromRgba(0x0A000000)},
             Case{"light scrim", light.scrim, QColor::fromRgba(0x60000000)},
             Case{"dark primary", dark.primary, QColor::fromRgb(0x0077B5)},
             Case{"dark onError", dark.onError, QColor::fromRgb(0xFFD1CB)},
             Case{"dark surface", dark.surface, QColor::fromRgb(0x121212)},
             Case{"dark onSurface", dark.onSurface, QColor::fromRgb(0xE0E0E0)},
             Case{"dark surfaceContainer", dark.surfaceContainer, QColor::fromRgb(0x1E1E1E)},
             // Generated, kept as generated.
             Case{"light surfaceContainerHighest", light.surfaceContainerHighest, QColor::fromRgb(0xE0E2E8)},
             Case{"dark surfaceContainerHighest", dark.surfaceContainerHighest, QColor::fromRgb(0x313539)},
             Case{"dark primaryContainer", dark.primaryContainer, QColor::fromRgb(0x094B72)},
             Case{"dark secondary", dark.secondary, QColor::fromRgb(0xB8C8DA)},
         }) {
        // EXPECT and not ASSERT, so one run reports all the roles that differ, each by its name.
        EXPECT_EQ(c.actual, c.expected) << c.role;
    }
    EXPECT_EQ(light.brightness, Brightness::light);
    EXPECT_EQ(dark.brightness, Brightness::dark);
}

// The generated roles sit on the tones Material 3's tonal-spot scheme assigns them: a faithful
// generation gives a colour of that CIE lightness (within rounding to 8-bit sRGB).
TEST(ColorSchemes, GeneratedRolesHaveTheirMaterialTones)
{
    // Taken before the application sets its own roles. AppTheme's colours would not do here: its
    // light surface, for one, is a chosen colour and not one on a generated tone.
    const ColorScheme light = generatedLightScheme();
    const ColorScheme dark = generatedDarkScheme();
    struct Case {
        const char* role;
        QColor color;
        qreal tone;
    };
    for (const Case& c : {
             // A role swaps ends between the schemes: primary is tone 40 in light and 80 in dark,
             // and primaryContainer 90 in light and 30 in dark.
             Case{"light primary", light.primary, 40},
             Case{"light primaryContainer", light.primaryContainer, 90},
             Case{"light secondaryContainer", light.secondaryContainer, 90},
             Case{"light tertiary", light.tertiary, 40},
             Case{"light error", light.error, 40},
             Case{"light surface", light.surface, 98},
             Case{"light surfaceDim", light.surfaceDim, 87},
             Case{"light surfaceContainer", light.surfaceContainer, 94},
             Case{"light surfaceContainerHighest", light.surfaceContainerHighest, 90},
             Case{"light onSurface", light.onSurface, 10},
             Case{"light outline", light.outline, 50},
             Case{"light outlineVariant", light.outlineVariant, 80},
             Case{"light inverseSurface", light.inverseSurface, 20},
             Case{"light inversePrimary", light.inversePrimary, 80},
             Case{"dark primary", dark.primary, 80},
             Case{"dark primaryContainer", dark.primaryContainer, 30},
             Case{"dark onPrimaryContainer", dark.onPrimaryContainer, 90},
             Case{"dark secondary", dark.secondary, 80},
             Case{"dark error", dark.error, 80},
             Case{"dark surface", dark.surface, 6},
             Case{"dark surfaceBright", dark.surfaceBright, 24},
             Case{"dark surfaceContainerLow", dark.surfaceContainerLow, 10},
             Case{"dark surfaceContainerHighest", dark.surfaceContainerHighest, 22},
             Case{"dark onSurface", dark.onSurface, 90},
             Case{"dark outline", dark.outline, 60},
             Case{"dark outlineVariant", dark.outlineVariant, 30},
         }) {
        // Rounding to 8 bits moves a colour off its exact tone. One step in all three channels
        // matters about 0.4 at mid grey, from 50.0 at #777777 to 50.4 at #787878, so 0.6 allows
        // for rounding and still fails a colour that is a whole tone off.
        EXPECT_NEAR(lightness(c.color), c.tone, 0.6) << c.role << " " << c.color.name().toStdString();
    }
}

TEST(CustomColors, TheDarkSetHasItsOwnWarningAndInformationAndSharesTheRest)
{
    const CustomColors& light = CustomColors::light();
    const CustomColors& dark = CustomColors::dark();
    EXPECT_EQ(dark.warning, QColor::fromRgb(0xD97706));
    EXPECT_EQ(dark.info, QColor::fromRgb(0x2563EB));
    EXPECT_EQ(light.warning, QColor::fromRgb(0xF59E0B));
    EXPECT_EQ(light.info, QColor::fromRgb(0x0077B5));
    // Pointers to members let one loop read the same colour from both sets. onAccent is not in
    // this list because the sets differ in it, as checked below.
    for (const auto member : {&CustomColors::success, &CustomColors::accent, &CustomColors::onSuccess}) {
        EXPECT_EQ(light.*member, dark.*member);
    }
    EXPECT_EQ(light.success, QColor::fromRgb(0x059669));
    EXPECT_EQ(light.accent, QColor::fromRgb(0xEAB336));
    EXPECT_EQ(light.onAccent, QColor::fromRgb(0x1A202C));
    EXPECT_EQ(dark.onAccent, QColor::fromRgb(0x000000));
    // Made once: every reader shares the two sets.
    EXPECT_EQ(&CustomColors::light(), &light);
}

TEST(CustomColors, LerpMovesEveryMemberChannelWise)
{
    const CustomColors& light = CustomColors::light();
    const CustomColors& dark = CustomColors::dark();

    // The receiver is the set at 0 and the argument the set at 1.
    const CustomColors start = light.lerp(&dark, 0);
    const CustomColors middle = light.lerp(&dark, 0.5);
    const CustomColors end = light.lerp(&dark, 1);
    // The loop goes through what members() lists, so a colour dropped from the list would simply
    // not be compared. The fixed count catches that, and has to be raised when a colour is added.
    ASSERT_EQ(CustomColors::members().size(), 26u);
    for (const auto member : CustomColors::members()) {
        EXPECT_EQ(start.*member, light.*member);
        EXPECT_EQ(end.*member, dark.*member);
        const QColor a = light.*member;
        const QColor b = dark.*member;
        const QColor m = middle.*member;
        // qRound() takes a positive half upwards: the green of the warning colour, (158 + 119) / 2
        // = 138.5, becomes 139. Cutting off the fraction would give 138 and fail.
        EXPECT_EQ(m.red(), qRound((a.red() + b.red()) / 2.0));
        EXPECT_EQ(m.green(), qRound((a.green() + b.green()) / 2.0));
        EXPECT_EQ(m.blue(), qRound((a.blue() + b.blue()) / 2.0));
        EXPECT_EQ(m.alpha(), qRound((a.alpha() + b.alpha()) / 2.0));
    }
    // Halfway between #F59E0B and #D97706: (231, 138.5, 8.5), rounded.
    EXPECT_EQ(middle.warning, QColor(231, 139, 9));
    // Halfway between #1A202C and #000000, on the accent.
    EXPECT_EQ(middle.onAccent, QColor(13, 16, 22));
    // The same colour in both sets, so mixing must leave it as it is.
    EXPECT_EQ(middle.success, light.success);
}

TEST(CustomColors, LerpWithoutAnotherSetReturnsThisSetUnchanged)
{
    const CustomColors& dark = CustomColors::dark();
    // 0.7 is neither end of the range, so a result mixed with some default set would show. With no
    // other set the position has no effect.
    const CustomColors same = dark.lerp(nullptr, 0.7);
    for (const auto member : CustomColors::members()) {
        EXPECT_EQ(same.*member, dark.*member);
    }
}

TEST(CustomColors, MembersStandInTheirOrder)
{
    const auto& members = CustomColors::members();
    // Callers can reach the colours by index, so the order is part of what members() promises. The
    // first eight are fixed here: four colours, then in the same order the ones for text on them.
    const std::array firstEight{&CustomColors::success, &CustomColors::warning, &CustomColors::info,
                                &CustomColors::accent,  &CustomColors::onSuccess, &CustomColors::onWarning,
                                &CustomColors::onInfo,  &CustomColors::onAccent};
    // Compares pointers to members, not colours, so two members that hold the same colour are
    // still told apart.
    for (size_t i = 0; i < firstEight.size(); ++i) {
        EXPECT_EQ(members[i], firstEight[i]) << i;
    }
    // QColor made from a plain number ignores the alpha byte, so 0x3D2500 is opaque.
    EXPECT_EQ(CustomColors::light().onWarning, QColor(0x3D2500));
    EXPECT_EQ(CustomColors::dark().onInfo, QColor(Qt::white));
}

TEST(AppTheme, LerpMixesEveryColourAndSwitchesBrightnessHalfway)
{
    const AppTheme light = AppTheme::light();
    const AppTheme dark = AppTheme::dark();
    // 0.25 and 0.75 lie on either side of the middle. Brightness has no value in between, so it
    // stays that of the first theme early on and is that of the second later.
    const AppTheme early = AppTheme::lerp(light, dark, 0.25);
    const AppTheme late = AppTheme::lerp(light, dark, 0.75);
    EXPECT_EQ(early.brightness(), Brightness::light);
    EXPECT_EQ(late.brightness(), Brightness::dark);
    EXPECT_EQ(AppTheme::lerp(light, dark, 0.5).colors.surface, lerpColor(light.colors.surface, dark.colors.surface, 0.5));
    // The three groups of colours in a theme, `colors`, `components` and `custom`, are each
    // sampled once, so a group left out of the mixing would fail here.
    EXPECT_EQ(early.components.snackBarBackground,
              lerpColor(light.components.snackBarBackground, dark.components.snackBarBackground, 0.25));
    // At 0.75 from (0, 119, 181) to (37, 99, 235) the colour stands near (28, 104, 222).
    EXPECT_EQ(late.custom.info, lerpColor(light.custom.info, dark.custom.info, 0.75));
    // At the end the colour must equal the dark one exactly, with no rounding left over.
    EXPECT_EQ(AppTheme::lerp(light, dark, 1).colors.onError, dark.colors.onError);
}

TEST(TextTheme, TheApplicationsOwnStylesAndTheRestKeepMaterialDefaults)
{
    const TextTheme text = AppTheme::buildTextTheme();
    struct Case {
        const char* style;
        TextStyle actual;
        TextStyle expected;
    };
    // Each style is written as its size and then its weight, so {20, 600} is size 20 in semi-bold.
    // Both are compared, and a style with the right size but the wrong weight fails.
    for (const Case& c : {
             Case{"displayLarge", text.displayLarge, {57, 600}},
             Case{"displaySmall", text.displaySmall, {36, 400}},
             Case{"headlineSmall", text.headlineSmall, {24, 600}},
             Case{"titleLarge", text.titleLarge, {20, 600}},
             Case{"bodyMedium", text.bodyMedium, {16, 400}},
             Case{"bodySmall", text.bodySmall, {12, 400}},
             Case{"titleMedium", text.titleMedium, {16, 500}},
             Case{"bodyLarge", text.bodyLarge, {16, 400}},
             Case{"labelMedium", text.labelMedium, {12, 500}},
             Case{"headlineMedium", text.headlineMedium, {28, 400}},
         }) {
        EXPECT_EQ(c.actual, c.expected) << c.style;
    }
    // A change of theme therefore alters colours and leaves text sizes alone, so the layout need
    // not move.
    EXPECT_EQ(AppTheme::light().text, AppTheme::dark().text) << "one text theme for both";
}

TEST(TextTheme, StylesStandInOrderFromDisplayToLabel)
{
    const TextTheme t = AppTheme::buildTextTheme();
    // Each family of styles from large to small, and each family's largest under the smallest of
    // the family above (display > headline > title > body > label).
    const std::vector<std::vector<std::pair<const char*, qreal>>> families = {
        {{"displayLarge", t.displayLarge.size}, {"displayMedium", t.displayMedium.size}, {"displaySmall", t.displaySmall.size}},
        {{"headlineLarge", t.headlineLarge.size}, {"headlineMedium", t.headlineMedium.size}, {"headlineSmall", t.headlineSmall.size}},
        {{"titleLarge", t.titleLarge.size}, {"titleMedium", t.titleMedium.size}, {"titleSmall", t.titleSmall.size}},
        {{"bodyLarge", t.bodyLarge.size}, {"bodyMedium", t.bodyMedium.size}, {"bodySmall", t.bodySmall.size}},
        {{"labelLarge", t.labelLarge.size}, {"labelMedium", t.labelMedium.size}, {"labelSmall", t.labelSmall.size}},
    };
    // Starts with the display styles; each later family is held against the one before it in the
    // list.
    for (std::size_t f = 0; f < families.size(); ++f) {
        // Starts at 1 because each style is compared with the one before it.
        for (std::size_t i = 1; i < families[f].size(); ++i) {
            // Equal sizes pass, and have to: bodyLarge and bodyMedium are both 16 and differ in
            // name, not in size.
            EXPECT_LE(families[f][i].second, families[f][i - 1].second) << families[f][i].first;
        }
        // The first family has none above it, and families[f - 1] would wrap round to an index
        // outside the list.
        if (f > 0) {
            // The first entry is the largest of its family, as the loop above has checked. The
            // largest of one family is held against the largest of the next one up: bodyLarge at
            // 16 against titleLarge at 20.
            EXPECT_LE(families[f].front().second, families[f - 1].front().second)
                << families[f].front().first << " is larger than " << families[f - 1].front().first;
        }
    }
    // Between these two families the stricter rule holds as well: the largest headline is no
    // larger than the smallest display style, which is 36.
    EXPECT_LE(t.headlineLarge.size, t.displaySmall.size);
}

} // namespace
} // namespace velmora
