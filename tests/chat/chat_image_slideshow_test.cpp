// The pictures' slideshow on screen over the stand-in's direct chat, with real clicks and keys: one,
// three, ten and twelve pictures, the counter and its dots, the thumbnails' scroll, the swipe hint's
// times, the area that hides the overlays, the download button (none on one's own message), a
// picture that fails once and is retried, turning, bouncing, zooming and closing.

#include "core/common/widgets/v_download_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "features/chat/presentation/widgets/chat_image_slideshow.h"
#include "features/chat/presentation/widgets/slideshow/slideshow_counter.h"
#include "features/chat/presentation/widgets/slideshow/slideshow_gallery.h"
#include "features/chat/presentation/widgets/slideshow/slideshow_picture.h"
#include "features/chat/presentation/widgets/slideshow/slideshow_swipe_hint.h"
#include "features/chat/presentation/widgets/slideshow/slideshow_thumbnails.h"
#include "features/chat/presentation/widgets/slideshow/slideshow_top_bar.h"

#include "async.h"
#include "slideshow_testbed.h"
#include "themed_window.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using Status = SlideshowPicture::Status;

// Drives a real slideshow widget with simulated clicks, drags, wheel turns and keys, and reads the
// outcome back from its parts. Each test opens one set of pictures through the test bed, where the
// stem picks the set and the index is zero-based, and then acts on the gallery, the top bar or the
// thumbnails. Loading, closing and animations finish later, so their results are awaited with
// waitUntil before the test goes on. The swipe hint is the exception: its timer is fired by hand,
// which keeps its phases exact and quick.
class SlideshowTest : public ::testing::Test {
protected:
    // The window is shown before a slideshow opens, because a Qt widget inside a window that is
    // not shown reports isVisible() as false.
    void SetUp() override { window.show(); }

    ChatImageSlideshow* open(const QString& stem, int index = 0, bool isMe = false)
    {
        return bed.open(window, stem, index, isMe);
    }

    // The key goes straight to the gallery, so these tests do not depend on which widget has the
    // focus.
    static void key(ChatImageSlideshow* slideshow, Qt::Key key) { QTest::keyClick(slideshow->gallery(), key); }

    // Members are destroyed in reverse order, so the window goes first, while the test bed still
    // exists.
    test::SlideshowTestbed bed;
    test::ThemedWindow window;
};

TEST_F(SlideshowTest, OnePictureHasNoStripDotsOrHint)
{
    ChatImageSlideshow* slideshow = open(QStringLiteral("field-site"));
    EXPECT_EQ(slideshow->thumbnails(), nullptr);
    EXPECT_EQ(slideshow->swipeHint(), nullptr);
    // The timer is created when a hint is due, so a null pointer here means that no wait was even
    // started.
    EXPECT_TRUE(bed.hintTimer.isNull()) << "no hint is ever due";
    EXPECT_EQ(slideshow->counter()->label(), "Image");
    EXPECT_EQ(slideshow->counter()->dotCount(), 0);
    EXPECT_EQ(slideshow->topBar()->name(), "field-site-1.png");
    ASSERT_TRUE(test::waitUntil([&] { return slideshow->gallery()->currentPage()->status() == Status::loaded; }));
    key(slideshow, Qt::Key_Right);
    key(slideshow, Qt::Key_Left);
    EXPECT_EQ(slideshow->currentIndex(), 0);
}

TEST_F(SlideshowTest, ThreeOpenedAtTheLast)
{
    // The index counts from 0 and the label from 1, so index 2 of three pictures reads "3 of 3".
    ChatImageSlideshow* slideshow = open(QStringLiteral("survey-board"), 2);
    EXPECT_EQ(slideshow->counter()->label(), "3 of 3");
    EXPECT_EQ(slideshow->counter()->dotCount(), 3);
    EXPECT_EQ(slideshow->counter()->extraDotCount(), 0);
    // The dot of the current picture is stretched to 24, and the others stay at 8.
    EXPECT_EQ(slideshow->counter()->dotWidth(2), 24);
    EXPECT_EQ(slideshow->counter()->dotWidth(0), 8);
    EXPECT_TRUE(slideshow->thumbnails()->thumbnail(2)->isCurrent());
    EXPECT_FALSE(slideshow->thumbnails()->thumbnail(0)->isCurrent());
    // A thumbnail takes 68 of the strip, so the third asks for 2 * 68 = 136. The requested offset
    // is the wish and offset() is what the strip's length allows, here 0.
    EXPECT_TRUE(test::waitUntil([&] { return slideshow->thumbnails()->requestedOffset() == 136; }));
    EXPECT_EQ(slideshow->thumbnails()->offset(), 0) << "three thumbnails fit: the strip stops at its end";
    EXPECT_EQ(slideshow->topBar()->name(), "survey-board-3.png");
}

TEST_F(SlideshowTest, TwelvePicturesShowSevenDotsAndThreeSmallOnes)
{
    ChatImageSlideshow* slideshow = open(QStringLiteral("sample-jar"));
    EXPECT_EQ(slideshow->counter()->dotCount(), 7);
    // Beyond the seven full dots the small ones stop at three: twelve pictures leave five over,
    // yet three are shown.
    EXPECT_EQ(slideshow->counter()->extraDotCount(), 3);
    EXPECT_EQ(slideshow->counter()->label(), "1 of 12");
    // Seven steps lead to index 7, one past the last full dot at index 6, so none of the seven is
    // wide any more.
    for (int i = 0; i < 7; ++i) {
        key(slideshow, Qt::Key_Right);
    }
    EXPECT_EQ(slideshow->currentIndex(), 7);
    EXPECT_EQ(slideshow->counter()->label(), "8 of 12");
    for (int dot = 0; dot < 7; ++dot) {
        EXPECT_EQ(slideshow->counter()->dotWidth(dot), 8) << dot;
    }
    EXPECT_EQ(slideshow->topBar()->name(), "sample-jar-8.png");
    EXPECT_EQ(slideshow->thumbnails()->requestedOffset(), 7 * 68);
}

TEST_F(SlideshowTest, TenOpenedAtTheSixthScrollsTheStripTo340)
{
    ChatImageSlideshow* slideshow = open(QStringLiteral("transect"), 5);
    EXPECT_TRUE(test::waitUntil([&] { return slideshow->thumbnails()->requestedOffset() == 340; }));
    // Index 5 is still among the seven full dots, so its dot is the wide one, unlike at index 7 in
    // the test above.
    EXPECT_EQ(slideshow->counter()->dotWidth(5), 24);
    EXPECT_EQ(slideshow->counter()->dotCount(), 7);
    EXPECT_EQ(slideshow->counter()->extraDotCount(), 3);
}

TEST_F(SlideshowTest, TheHintComesAfter800msStaysTwoSecondsAndGoes)
{
    ChatImageSlideshow* slideshow = open(QStringLiteral("survey-board"));
    ASSERT_FALSE(bed.hintTimer.isNull());
    // The timer does not run by itself: it records the wait asked for, and fire() ends that wait
    // at once. Each phase starts the next one's wait, so the four calls below must follow the
    // order 800, 500, 2000 and 500 ms.
    EXPECT_EQ(bed.hintTimer->running, 800ms);
    EXPECT_FALSE(slideshow->isSwipeHintVisible());

    ASSERT_TRUE(bed.hintTimer->fire());
    EXPECT_TRUE(slideshow->isSwipeHintVisible());
    EXPECT_TRUE(slideshow->swipeHint()->isVisible());
    EXPECT_EQ(bed.hintTimer->running, 500ms) << "fading in";
    EXPECT_FALSE(slideshow->swipeHint()->showsPrevious()) << "the first picture has none before it";
    EXPECT_TRUE(slideshow->swipeHint()->showsNext());

    ASSERT_TRUE(bed.hintTimer->fire());
    EXPECT_EQ(bed.hintTimer->running, 2000ms) << "staying";
    ASSERT_TRUE(bed.hintTimer->fire());
    EXPECT_EQ(bed.hintTimer->running, 500ms) << "fading out";
    // The hint counts as visible through the fade-out and is hidden when that last wait ends.
    EXPECT_TRUE(slideshow->isSwipeHintVisible());
    ASSERT_TRUE(bed.hintTimer->fire());
    EXPECT_FALSE(slideshow->isSwipeHintVisible());
    EXPECT_FALSE(slideshow->swipeHint()->isVisible());
    EXPECT_FALSE(bed.hintTimer->running) << "the hint runs once";
    // Turning a page after the hint has gone must not start its timer again.
    key(slideshow, Qt::Key_Right);
    EXPECT_FALSE(bed.hintTimer->running);
}

TEST_F(SlideshowTest, OpenedOnTheLastTheHintShowsOnlyThePreviousArrow)
{
    ChatImageSlideshow* slideshow = open(QStringLiteral("survey-board"), 2);
    ASSERT_TRUE(bed.hintTimer->fire());
    EXPECT_TRUE(slideshow->swipeHint()->showsPrevious());
    EXPECT_FALSE(slideshow->swipeHint()->showsNext());
}

TEST_F(SlideshowTest, ClosedBeforeTheHintNothingHappensLater)
{
    ChatImageSlideshow* slideshow = open(QStringLiteral("transect"));
    // This guarded pointer turns null when the timer is destroyed, which proves that no wait is
    // left to fire into a slideshow that is gone.
    const QPointer<test::ManualTimer> timer = bed.hintTimer;
    QTest::mouseClick(slideshow->topBar()->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !bed.isOpen(); }));
    EXPECT_TRUE(timer.isNull()) << "the hint's wait went with the slideshow";
}

TEST_F(SlideshowTest, OnlyTheMiddleOfTheGalleryTogglesTheOverlays)
{
    ChatImageSlideshow* slideshow = open(QStringLiteral("survey-board"));
    SlideshowGallery* gallery = slideshow->gallery();
    const int w = gallery->width();
    const int h = gallery->height();
    struct Case {
        QPoint at;
        bool toggles;
    };
    // Each pair of points lies on either side of one border: 100 pixels from the left and right
    // edges, 50 from the top and bottom. At 95 from the left a click does nothing, at 105 it
    // toggles.
    const std::vector<Case> cases = {
        {{95, h / 2}, false},      {{105, h / 2}, true},      {{w - 95, h / 2}, false}, {{w - 105, h / 2}, true},
        {{w / 2, 45}, false},      {{w / 2, 55}, true},       {{w / 2, h - 45}, false}, {{w / 2, h - 55}, true},
    };
    for (const Case& tried : cases) {
        // The state carries over from click to click, so each case compares with the state just
        // before it instead of with a fixed value.
        const bool before = slideshow->showUI();
        QTest::mouseClick(gallery, Qt::LeftButton, {}, tried.at);
        EXPECT_EQ(slideshow->showUI() != before, tried.toggles) << tried.at.x() << "," << tried.at.y();
        QTest::qWait(0);
    }
    // One more click in the middle hides the overlays if the cases left them shown; the checks
    // below need them hidden.
    if (slideshow->showUI()) {
        QTest::mouseClick(gallery, Qt::LeftButton, {}, QPoint(w / 2, h / 2));
    }
    EXPECT_FALSE(slideshow->showUI());
    // The flag flips at the click, but the overlays fade. Their widgets are checked once the fade
    // has reached 1, the fully hidden end.
    ASSERT_TRUE(test::waitUntil([&] { return slideshow->overlayHidden() == 1; }));
    EXPECT_FALSE(slideshow->topBar()->isVisible());
    EXPECT_FALSE(slideshow->counter()->isVisible());
}

TEST_F(SlideshowTest, OnesOwnMessageOffersNoDownload)
{
    ChatImageSlideshow* own = open(QStringLiteral("my-notes"), 0, true);
    // The end of the top bar is where the download button sits for other people's messages, so a
    // null widget there means that none is offered.
    EXPECT_EQ(own->topBar()->endWidget(), nullptr);
}

TEST_F(SlideshowTest, ThePictureOnScreenDownloads)
{
    ChatImageSlideshow* slideshow = open(QStringLiteral("survey-board"), 1);
    auto* download = qobject_cast<VDownloadButton*>(slideshow->topBar()->endWidget());
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(download->fileName(), "survey-board-2.png");
    QTest::mouseClick(download->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return download->status() == VDownloadButton::Status::downloaded; }));
    EXPECT_TRUE(QDir(bed.downloadFolder.path()).exists(QStringLiteral("survey-board-2.png")));

    key(slideshow, Qt::Key_Right);
    // The button belongs to the picture on screen, so it is looked up again after the turn; the
    // earlier pointer is not used any more.
    auto* next = qobject_cast<VDownloadButton*>(slideshow->topBar()->endWidget());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->fileName(), "survey-board-3.png");
}

TEST_F(SlideshowTest, APictureThatFailsIsRetriedByAPress)
{
    ChatImageSlideshow* slideshow = open(QStringLiteral("scanned-consent-form"));
    // The same page object is followed from the failure through the retry to the loaded picture,
    // so a retry must reload it in place rather than replace it.
    SlideshowPicture* picture = slideshow->gallery()->currentPage();
    ASSERT_TRUE(test::waitUntil([&] { return picture->status() == Status::failed; }));
    ASSERT_TRUE(picture->retryView()->isVisible());
    EXPECT_EQ(picture->retryView()->accessibleName(), "Failed to load image. Tap to retry");
    QTest::mouseClick(picture->retryView(), Qt::LeftButton);
    // The press must leave the failed state at once, before the second load has had time to
    // finish.
    EXPECT_NE(picture->status(), Status::failed);
    ASSERT_TRUE(test::waitUntil([&] { return picture->status() == Status::loaded; }));
    EXPECT_FALSE(picture->retryView()->isVisible());
}

TEST_F(SlideshowTest, ADragTurnsThePagesAndTheEndsBounceBack)
{
    ChatImageSlideshow* slideshow = open(QStringLiteral("survey-board"));
    SlideshowGallery* gallery = slideshow->gallery();
    const QPoint middle(gallery->width() / 2, gallery->height() / 2);
    const auto drag = [&](int dx) {
        QTest::mousePress(gallery, Qt::LeftButton, {}, middle);
        for (int step = 1; step <= 4; ++step) {
            // The drag goes in four equal steps, multiplying before dividing to keep whole pixels
            // exact: for -40 the moves are -10, -20, -30 and -40.
            QTest::mouseMove(gallery, middle + QPoint(dx * step / 4, 0));
        }
        QTest::mouseRelease(gallery, Qt::LeftButton, {}, middle + QPoint(dx, 0));
    };
    drag(160);
    EXPECT_EQ(slideshow->currentIndex(), 0) << "no picture before the first";
    // The page has to be back in place before the next drag, which would otherwise begin while the
    // bounce is still running.
    ASSERT_TRUE(test::waitUntil([&] { return gallery->dragOffset() == 0; })) << "bounced back into place";
    // Dragging left goes forward. A third of the gallery's width is enough to turn the page, while
    // the 40 pixels tried later are not.
    drag(-gallery->width() / 3);
    EXPECT_EQ(slideshow->currentIndex(), 1);
    EXPECT_EQ(slideshow->counter()->label(), "2 of 3");
    drag(-40);
    EXPECT_EQ(slideshow->currentIndex(), 1) << "a short drag settles back";
    // From index 1 the first press reaches the last picture, and the second has nowhere to go.
    key(slideshow, Qt::Key_Right);
    key(slideshow, Qt::Key_Right);
    EXPECT_EQ(slideshow->currentIndex(), 2) << "no wrapping past the last";
}

TEST_F(SlideshowTest, TheWheelZoomsWithinItsLimitsAndADoubleClickFitsAgain)
{
    ChatImageSlideshow* slideshow = open(QStringLiteral("field-site"));
    SlideshowGallery* gallery = slideshow->gallery();
    SlideshowPicture* picture = gallery->currentPage();
    ASSERT_TRUE(test::waitUntil([&] { return picture->status() == Status::loaded; }));
    const QPointF middle(gallery->width() / 2.0, gallery->height() / 2.0);
    const auto wheel = [&](int notches) {
        // Qt counts wheel turns in eighths of a degree, and 120 is one notch of an ordinary mouse.
        // A positive count zooms in and a negative one out.
        QWheelEvent event(middle, gallery->mapToGlobal(middle), {}, QPoint(0, 120 * notches), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(gallery, &event);
    };
    wheel(3);
    EXPECT_GT(picture->zoom(), 1.4);
    // A hundred notches overshoot the upper limit and two hundred back overshoot the lower one, so
    // both ends must clamp to their exact values.
    wheel(100);
    EXPECT_DOUBLE_EQ(picture->zoom(), picture->maxZoom());
    wheel(-200);
    EXPECT_DOUBLE_EQ(picture->zoom(), SlideshowPicture::kMinZoom);
    // Moves the zoom off its lower limit first, so that the double click has something to reset to
    // 1.
    wheel(5);
    QTest::mouseDClick(gallery, Qt::LeftButton, {}, middle.toPoint());
    EXPECT_DOUBLE_EQ(picture->zoom(), 1);
}

TEST_F(SlideshowTest, TheKeyboardReachesTheThumbnailsAndEscapeCloses)
{
    ChatImageSlideshow* slideshow = open(QStringLiteral("transect"));
    EXPECT_EQ(slideshow->focusProxy(), slideshow->gallery()) << "keys opening the slideshow reach the gallery";
    EXPECT_EQ(slideshow->topBar()->closeButton()->accessibleName(), "Close the pictures");
    EXPECT_EQ(slideshow->gallery()->accessibleName(), "transect-1.png, picture 1 of 10");
    // Thumbnails are numbered from 0 in code but from 1 in the names read aloud, so index 3 is
    // "picture 4".
    SlideshowThumbnail* fourth = slideshow->thumbnails()->thumbnail(3);
    EXPECT_EQ(fourth->accessibleName(), "Show picture 4");
    fourth->setFocus(Qt::TabFocusReason);
    // Space on a thumbnail acts as a click: it turns the gallery to that picture, and the
    // gallery's accessible name follows.
    QTest::keyClick(fourth, Qt::Key_Space);
    EXPECT_EQ(slideshow->currentIndex(), 3);
    EXPECT_EQ(slideshow->gallery()->accessibleName(), "transect-4.png, picture 4 of 10");
    QTest::keyClick(slideshow->gallery(), Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return !bed.isOpen(); }));
}

} // namespace
} // namespace velmora
