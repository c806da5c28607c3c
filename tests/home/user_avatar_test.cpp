// The user avatar: the picture covering the circle, the icon, or the name's letter on the primary
// colour, with the presence dot in the success or the warning colour unless hidden.

#include "core/common/widgets/v_user_avatar.h"
#include "core/services/images/image_loader.h"

#include "async.h"
#include "test_pictures.h"
#include "themed_window.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ThemedWindow;

// Gives the picture tests an image loader without a research client and with a cache folder of its
// own; the avatars without a picture are built without a loader. The two helpers read single
// pixels from a grabbed avatar and scale their positions with its radius.
class VUserAvatarTest : public ::testing::Test {
protected:
    // Declared before the loader because members are initialised in order and the loader needs
    // this path. In reverse, the fixture lets go of the loader before the folder is removed.
    QTemporaryDir cache;
    std::shared_ptr<ImageLoader> images =
        std::make_shared<ImageLoader>(ImageLoader::Dependencies{.research = nullptr, .cacheFolder = cache.path()});

    // A pixel of the circle clear of the letter and of the dot.
    static QColor circlePixel(VUserAvatar* avatar)
    {
        // Takes the middle column, a fifth of the radius below the top: pixel (20, 4) for a radius
        // of 20. The positions count one image pixel for each logical pixel.
        const int r = qRound(avatar->options().radius);
        return avatar->grab().toImage().pixelColor(r, qRound(r * 0.2));
    }
    static QColor dotPixel(VUserAvatar* avatar)
    {
        const qreal r = avatar->options().radius;
        // The point lies at 1.7 times the radius on both axes, towards the lower right: (51, 51)
        // in the 60 pixel square of an avatar with radius 30.
        return avatar->grab().toImage().pixelColor(qRound(2 * r - 0.3 * r), qRound(2 * r - 0.3 * r));
    }
};

TEST_F(VUserAvatarTest, FallsBackToTheNamesFirstLetterOnThePrimaryColour)
{
    struct Row {
        std::optional<QString> name;
        const char* letter;
    };
    // The accented name shows that upper-casing reaches beyond ASCII. An empty name and no name at
    // all are separate inputs, and both have to end in the letter V.
    const Row rows[] = {{QStringLiteral("ada"), "A"}, {QStringLiteral("élise"), "É"}, {QString(), "V"}, {std::nullopt, "V"}};
    ThemedWindow window;
    for (const Row& row : rows) {
        auto* avatar = window.add(new VUserAvatar({.radius = 20, .name = row.name, .hideStatus = true}));
        EXPECT_EQ(avatar->content(), VUserAvatar::Content::letter);
        // The expected letter is stored as UTF-8 bytes, and É takes two of them, so it has to be
        // decoded before it is compared.
        EXPECT_EQ(avatar->letter(), QString::fromUtf8(row.letter));
    }
    auto* ada = window.add(new VUserAvatar({.radius = 20, .name = QStringLiteral("ada"), .hideStatus = true}));
    ASSERT_TRUE(window.showReady());
    // The widget is a square with sides of twice the radius, so 20 gives 40 by 40.
    EXPECT_EQ(ada->size(), QSize(40, 40));
    EXPECT_EQ(circlePixel(ada), appTheme(ada).colors.primary);
}

TEST_F(VUserAvatarTest, TheDotSaysOnlineOrAwayUnlessHidden)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        ThemedWindow window(brightness);
        // Leaves hideStatus at its default, unlike the third avatar, so the default has to draw
        // the dot.
        auto* away = window.add(new VUserAvatar({.radius = 30, .name = QStringLiteral("ada"), .isOnline = false}));
        auto* online = window.add(new VUserAvatar({.radius = 30, .name = QStringLiteral("ada"), .isOnline = true}));
        auto* hidden = window.add(new VUserAvatar({.radius = 30, .name = QStringLiteral("ada"), .hideStatus = true}));
        ASSERT_TRUE(window.showReady());
        const AppTheme& theme = appTheme(away);
        EXPECT_EQ(dotPixel(away), theme.custom.warning);
        EXPECT_EQ(dotPixel(online), theme.custom.success);
        // Both colours are ruled out, because a dot that was still drawn could have either one.
        EXPECT_NE(dotPixel(hidden), theme.custom.warning);
        EXPECT_NE(dotPixel(hidden), theme.custom.success);
        // No wait is needed: grab() renders the widget anew, so the changed state shows at once.
        away->setOnline(true);
        EXPECT_EQ(dotPixel(away), theme.custom.success);
    }
}

TEST_F(VUserAvatarTest, APictureCoversTheCircleAndABrokenOneLeavesTheLetter)
{
    ThemedWindow window;
    // The picture is twice as wide as it is high. To cover the 40 pixel circle in proportion it
    // must grow to 80 by 40 and lose 20 pixels on each side.
    auto* pictured = window.add(new VUserAvatar({.image = ImageSource::memory(test::pngBytes(Qt::red, {64, 32})),
                                                 .radius = 20,
                                                 .name = QStringLiteral("ada"),
                                                 .hideStatus = true},
                                                images));
    auto* broken = window.add(new VUserAvatar({.image = ImageSource::memory("no picture at all"),
                                               .radius = 20,
                                               .name = QStringLiteral("bob"),
                                               .hideStatus = true},
                                              images));
    ASSERT_TRUE(window.showReady());
    // The picture is not expected to be ready when the window is, so drawing is checked only after
    // the content has switched to it.
    ASSERT_TRUE(test::waitUntil([&] { return pictured->content() == VUserAvatar::Content::picture; }));
    const QImage drawn = pictured->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(drawn.pixelColor(3, 20), QColor(Qt::red)) << "the wide picture is cropped, not squeezed";
    // Pixel (1, 1) is about 26 from the centre at (20, 20), outside the radius of 20, while (3,
    // 20) above is about 16.5 away and inside.
    EXPECT_NE(drawn.pixelColor(1, 1), QColor(Qt::red)) << "clipped to the circle";

    // Waits on what is drawn rather than on content(), so the checks below run on an avatar whose
    // circle already shows the primary colour.
    ASSERT_TRUE(test::waitUntil([&] { return !broken->grab().isNull() && circlePixel(broken) == appTheme(broken).colors.primary; }));
    EXPECT_EQ(broken->content(), VUserAvatar::Content::letter);
    EXPECT_EQ(broken->letter(), "B");
}

TEST_F(VUserAvatarTest, AnIconTakesTheLettersPlaceOnItsBackground)
{
    ThemedWindow window(Brightness::dark);
    // Name and icon are both given, so the test also settles which one wins. The colours are
    // passed as theme members, not as fixed values, which is why the expected accent is read from
    // the avatar's own theme.
    auto* avatar = window.add(new VUserAvatar({.radius = 24,
                                               .name = QStringLiteral("support"),
                                               .icon = QStringLiteral("support_agent"),
                                               .iconColor = ThemeColor(&ColorScheme::onPrimary),
                                               .backgroundColor = ThemeColor(&CustomColors::accent),
                                               .hideStatus = true}));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(avatar->content(), VUserAvatar::Content::icon);
    // Pixel (24, 2) is on the middle column just below the top edge: inside the circle, yet far
    // above an icon drawn in the centre.
    EXPECT_EQ(avatar->grab().toImage().pixelColor(24, 2), appTheme(avatar).custom.accent);
}

} // namespace
} // namespace velmora
