// The overlapping pictures of a paper: at most three circles 18 apart, then "+n"; each picture
// loaded through the run's image loader, a broken one showing the picture icon.

#include "core/services/images/image_loader.h"

#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_overlapping_avatar.h"
#include "http/reply_gate.h"

#include "async.h"
#include "research_testbed.h"
#include "test_pictures.h"
#include "themed_window.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ThemedWindow;

class VOverlappingAvatarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The elements of the braced list must all have one type, so the broken body is spelled
        // out as a QByteArray to match the pairs made from pngBytes().
        for (const auto& [name, body] : {std::pair{QStringLiteral("red.png"), test::pngBytes(Qt::red)},
                                         std::pair{QStringLiteral("blue.png"), test::pngBytes(Qt::blue)},
                                         std::pair{QStringLiteral("broken.png"), QByteArray("no picture")}}) {
            // The handler copies the body, because the list it comes from is gone once the loop
            // ends.
            bed.standin.server().routes().addHttp(QHttpServerRequest::Method::Get, QStringLiteral("/pictures/") + name,
                                                  [body](const QHttpServerRequest&) {
                                                      return standin::HttpReply::plain(200, body);
                                                  });
        }
    }

    QString picture(const QString& name) const { return bed.standin.baseUrl().toString() + "/pictures/" + name; }

    test::ResearchTestbed bed;
    QTemporaryDir cache;
    // Declared after the testbed and the cache folder because its initialiser reads both; members
    // are built in the order of declaration.
    std::shared_ptr<ImageLoader> images =
        std::make_shared<ImageLoader>(ImageLoader::Dependencies{.research = bed.service, .cacheFolder = cache.path()});
};

TEST_F(VOverlappingAvatarTest, ShowsAtMostThreeCirclesThenTheRestAsANumber)
{
    struct Row {
        int addresses;
        int circles;
        int extra;
        QSize size;
    };
    // With circles 28 wide and a step of 18, three circles take 2 × 18 + 28 = 64. A fourth address
    // adds the number as one more circle, 3 × 18 + 28 = 82, and the width then stays at 82 however
    // many addresses follow: ten give 10 − 3 = 7 extra.
    const Row rows[] = {{0, 0, 0, {0, 0}}, {1, 1, 0, {28, 28}}, {3, 3, 0, {64, 28}}, {4, 3, 1, {82, 28}}, {6, 3, 3, {82, 28}},
                        {10, 3, 7, {82, 28}}};
    ThemedWindow window;
    for (const Row& row : rows) {
        QStringList addresses;
        for (int i = 0; i < row.addresses; ++i) {
            // The same address is repeated, so the counts also show that duplicates are not
            // merged.
            addresses << picture(QStringLiteral("red.png"));
        }
        auto* avatars = window.add(new VOverlappingAvatar(addresses, images));
        // The window is not shown in this test, so counts and size have to be right without a
        // picture having been painted.
        EXPECT_EQ(avatars->circles(), row.circles) << row.addresses;
        EXPECT_EQ(avatars->extra(), row.extra) << row.addresses;
        EXPECT_EQ(avatars->size(), row.size) << row.addresses;
        // The accessible name tells the full number of addresses, so ten reads as "10" and not as
        // the 7 left over.
        EXPECT_EQ(test::accessibleName(avatars), QString::number(row.addresses));
    }
}

TEST_F(VOverlappingAvatarTest, ItsWidthFollowsTheCircleAndTheStepItIsGiven)
{
    // Each circle stands one step right of the previous one, and the last is a whole circle wide.
    ThemedWindow window;
    const QStringList four(4, picture(QStringLiteral("red.png")));
    auto* avatars = window.add(new VOverlappingAvatar(four, images, {.size = 20, .step = 10, .maxCount = 3}));
    // Four addresses exceed maxCount, so the number circle takes a fourth place: three steps of 10
    // plus a width of 20 make 50.
    EXPECT_EQ(avatars->size(), QSize(3 * 10 + 20, 20));
    // Two addresses need no number circle, so there is a single step: 20 + 40 = 60.
    auto* two = window.add(new VOverlappingAvatar(four.mid(0, 2), images, {.size = 40, .step = 20, .maxCount = 3}));
    EXPECT_EQ(two->size(), QSize(20 + 40, 40));
}

TEST_F(VOverlappingAvatarTest, EachCircleShowsItsPictureOrThePictureIcon)
{
    ThemedWindow window(Brightness::dark);
    // Five addresses: the first three get circles and the last two are only counted, so just the
    // indexes 0 to 2 have a status to wait for.
    auto* avatars = window.add(new VOverlappingAvatar(
        {picture("red.png"), picture("broken.png"), picture("blue.png"), picture("red.png"), picture("blue.png")},
        images));
    ASSERT_TRUE(window.showReady());
    // Waits for the end of loading rather than for success, because the second picture is bound to
    // fail.
    ASSERT_TRUE(test::waitUntil([&] {
        return avatars->status(0) != ViewImage::Status::loading && avatars->status(1) != ViewImage::Status::loading &&
               avatars->status(2) != ViewImage::Status::loading;
    }));
    EXPECT_EQ(avatars->status(0), ViewImage::Status::loaded);
    EXPECT_EQ(avatars->status(1), ViewImage::Status::failed);
    EXPECT_EQ(avatars->status(2), ViewImage::Status::loaded);
    const QImage drawn = avatars->grab().toImage();
    // The first circle spans 0 to 28 and the second starts at 18, so column 8 belongs to the first
    // alone.
    EXPECT_EQ(drawn.pixelColor(8, 14), QColor(Qt::red)) << "the first circle, left of where the second covers it";
    // The third circle starts at 2 × 18 = 36 and has its middle at 50. The number circle starts
    // only at 54, so it does not cover this point.
    EXPECT_EQ(drawn.pixelColor(36 + 14, 14), QColor(Qt::blue)) << "the third circle lies on top";
    EXPECT_EQ(avatars->extra(), 2);
}

TEST_F(VOverlappingAvatarTest, ASpinnerTurnsWhileAPictureLoadsAndStopsWhenItArrives)
{
    auto gate = std::make_shared<standin::ReplyGate>();
    // The hold is in place before the avatars exist, so the request for this picture cannot slip
    // past it.
    bed.standin.server().routes().deliverNext(QStringLiteral("/pictures/blue.png"), standin::Delivery::heldBy(gate));
    ThemedWindow window;
    auto* avatars = window.add(new VOverlappingAvatar({picture("red.png"), picture("blue.png")}, images));
    ASSERT_TRUE(window.showReady());
    // Only the second picture is held, so the first arriving shows that the circles do not wait
    // for each other.
    ASSERT_TRUE(test::waitUntil([&] { return avatars->status(0) == ViewImage::Status::loaded; }));
    ASSERT_EQ(avatars->status(1), ViewImage::Status::loading);

    EXPECT_FALSE(avatars->spinner(0)->isVisible()) << "a loaded picture shows no spinner";
    VLoader* spinner = avatars->spinner(1);
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_EQ(spinner->cycle().state(), QAbstractAnimation::Running);
    // The second circle is 18 right of the first and 26 across inside its 2-pixel ring.
    EXPECT_NEAR(QRectF(spinner->geometry()).center().x(), 18 + 1 + 13, 1) << "centred on the second circle";
    // There is no step downwards, so the middle is at 1 + 13 = 14, half of the 28-pixel height.
    // The tolerance of 1 absorbs rounding to whole pixels.
    EXPECT_NEAR(QRectF(spinner->geometry()).center().y(), 1 + 13, 1);
    // The time is set by hand before each grab, so the two drawings lie a third of a turn apart
    // however fast the machine is.
    spinner->cycle().setCurrentTime(0);
    const QImage early = spinner->grab().toImage();
    spinner->cycle().setCurrentTime(VLoader::kCycleMs / 3);
    EXPECT_NE(spinner->grab().toImage(), early) << "the arc has moved";

    // Everything above ran with the reply held back; from here the second picture can arrive.
    gate->open();
    ASSERT_TRUE(test::waitUntil([&] { return avatars->status(1) == ViewImage::Status::loaded; }));
    EXPECT_FALSE(spinner->isVisible());
    // A paused and a stopped animation both pass, since only a running one would keep costing
    // repaints.
    EXPECT_NE(spinner->cycle().state(), QAbstractAnimation::Running) << "a hidden spinner stops turning";
}

} // namespace
} // namespace velmora
