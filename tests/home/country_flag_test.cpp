// Country flags: a flag for every two-letter code the bundle has, in any case, and a globe for every
// other text, which never reaches a resource path.

#include "core/common/widgets/v_country_flag.h"

#include "themed_window.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ThemedWindow;

// Tests VCountryFlag as a lookup and as a drawing. The lookup, flagResource, needs no window: it
// turns a code into a resource path, or into an empty string when there is no flag. The other two
// tests put the widget in a ThemedWindow, wait for showReady, then grab it and judge the pixels,
// with hasFlag telling whether a flag or the globe is expected.
TEST(VCountryFlag, KnowsTheFlagOfATwoLetterCodeInAnyCase)
{
    struct Row {
        const char* code;
        const char* resource;
    };
    // Outer spaces are dropped, so " cm " finds its flag, but "../fr" and "fr.svg" give nothing
    // although they contain a known code. "é1" is two characters long, so a check of length alone
    // would let it through.
    const Row rows[] = {
        {"fr", ":/flags/fr.svg"}, {"FR", ":/flags/fr.svg"}, {" cm ", ":/flags/cm.svg"},
        {"Us", ":/flags/us.svg"}, {"ne", ":/flags/ne.svg"},
        {"", ""},                 {"zz", ""},               {"f", ""},
        {"fra", ""},              {"../fr", ""},            {"fr.svg", ""},
        {"é1", ""},               {"gb-eng", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(VCountryFlag::flagResource(QString::fromUtf8(row.code)), QString::fromUtf8(row.resource)) << row.code;
    }
}

TEST(VCountryFlag, EveryBundledFlagIsAReadableDrawing)
{
    ThemedWindow window;
    auto* flag = window.add(new VCountryFlag(QStringLiteral("fr"), {18, 10}, 3));
    ASSERT_TRUE(window.showReady());
    const QStringList codes = {QStringLiteral("cm"), QStringLiteral("ca"), QStringLiteral("jp"),
                               QStringLiteral("br"), QStringLiteral("de"), QStringLiteral("sn")};
    for (const QString& code : codes) {
        flag->setCode(code);
        ASSERT_TRUE(flag->hasFlag()) << code.toStdString();
        const QImage drawn = flag->grab().toImage();
        int opaque = 0;
        // Two pixels at either end of the middle row are left out. In a grab 18 pixels wide x runs
        // from 2 to 15, so 14 opaque pixels are needed, which is 18 - 4.
        for (int x = 2; x < drawn.width() - 2; ++x) {
            opaque += drawn.pixelColor(x, drawn.height() / 2).alpha() == 255 ? 1 : 0;
        }
        EXPECT_EQ(opaque, drawn.width() - 4) << code.toStdString() << ": the flag covers its area";
    }
}

TEST(VCountryFlag, DrawsTheFlagsColoursOrAGlobe)
{
    ThemedWindow window(Brightness::dark);
    auto* france = window.add(new VCountryFlag(QStringLiteral("FR"), {30, 20}, 0));
    auto* unknown = window.add(new VCountryFlag(QStringLiteral("xx"), {30, 20}, 0));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(france->size(), QSize(30, 20));
    EXPECT_EQ(france->accessibleName(), "FR");
    const QImage drawn = france->grab().toImage();
    // The bands of a flag 30 pixels wide are 10 each, so x = 4, 15 and 26 fall inside the first,
    // second and third.
    const QColor left = drawn.pixelColor(4, 10);
    const QColor middle = drawn.pixelColor(15, 10);
    const QColor right = drawn.pixelColor(26, 10);
    EXPECT_GT(left.blue(), left.red()) << "blue band first";
    EXPECT_GT(middle.lightness(), 200) << "white band in the middle";
    EXPECT_GT(right.red(), right.blue()) << "red band last";

    EXPECT_FALSE(unknown->hasFlag());
    const QImage globe = unknown->grab().toImage();
    // The corner stands for the background, so the globe has to leave it free for the count of
    // drawn pixels to mean anything.
    const QColor background = globe.pixelColor(0, 0);
    int drawnPixels = 0;
    int colouredPixels = 0;
    for (int y = 0; y < globe.height(); ++y) {
        for (int x = 0; x < globe.width(); ++x) {
            const QColor pixel = globe.pixelColor(x, y);
            drawnPixels += pixel != background ? 1 : 0;
            colouredPixels += pixel.hslSaturation() > 80 && pixel.alpha() > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(drawnPixels, 0) << "the globe is drawn";
    EXPECT_EQ(colouredPixels, 0) << "in the theme's grey, not a flag's colours";
}

} // namespace
} // namespace velmora
