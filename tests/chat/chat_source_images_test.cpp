// The sources' pictures: the carousel's strip height, its start on the second picture, paging by
// the keyboard only on a wide window and only with its focus, the viewer it opens and the picture it
// follows back, pictures that cannot be had, and the page it keeps for its message. Over stand-in
// answers whose pictures come from another site.

#include "features/chat/presentation/widgets/chat_source_images.h"
#include "features/chat/presentation/widgets/full_screen_image_viewer.h"
#include "features/chat/presentation/widgets/image_with_hover_effect.h"
#include "features/chat/presentation/widgets/source_picture.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_icon_button.h"

#include "async.h"
#include "source_answers_bed.h"
#include "themed_window.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The strip is held between 150 and 250 on a narrow window and between 200 and 320 on a wide one.
// A request of 120 is thus raised to 150 or 200, one of 400 is cut to 250 or 320, and 230 fits
// both and stays.
TEST(ChatSourceImagesHeight, TheRequestedHeightIsKeptWithinTheWindowsBounds)
{
    const struct {
        qreal requested;
        bool wide;
        qreal strip;
    } rows[] = {{400, false, 250}, {400, true, 320}, {100, false, 150}, {120, false, 150}, {100, true, 200},
                {120, true, 200}, {230, false, 230}, {230, true, 230}};
    for (const auto& row : rows) {
        EXPECT_EQ(ChatSourceImages::stripHeightFor(row.requested, row.wide), row.strip) << row.requested << " " << row.wide;
    }
}

// Builds carousels and viewers over the picture addresses of the bed's answers. Tests that go
// through the overlay click a picture with clickPicture and then fetch the viewer with viewerOver;
// the others add a viewer straight to the window.
class SourceImagesScreen : public ::testing::Test {
protected:
    // Joins the valid pictures of the sources into one list, in order. The first source brings
    // two, so the second source's first picture is at index 2.
    QStringList picturesOf(int sources)
    {
        QStringList urls;
        for (const ChatSource& source : answers.answerWith(sources).sources) {
            urls += source.getValidImageUrls();
        }
        return urls;
    }

    // The position key is the same for all carousels made here, so two that share positions count
    // as the same message. Without positions the pointer is null and no page is carried over.
    ChatSourceImages* carousel(test::ThemedWindow& window, const QStringList& urls, qreal height = 120,
                               std::shared_ptr<SourceImagesPositions> positions = {})
    {
        return window.add(new ChatSourceImages(urls, {.height = height, .maxWidth = 800, .images = answers.images,
                                                      .positions = std::move(positions), .positionKey = QStringLiteral("42")},
                                               &window));
    }

    // Clicks the visible part of a picture.
    static void clickPicture(ChatSourceImages* images, int index)
    {
        ImageWithHoverEffect* page = images->page(index);
        // A page can stick out of the strip, and a click on its middle could then miss the visible
        // part. The page is cut to its parent and moved into its own coordinates: one at x 700 and
        // 200 wide in a parent of 800 keeps 0 to 99 and is clicked at x 49.
        const QRect shown = page->geometry().intersected(page->parentWidget()->rect()).translated(-page->pos());
        QTest::mouseClick(page, Qt::LeftButton, {}, shown.center());
    }

    // Null when no overlay is open or it holds no viewer, so callers assert on the result first.
    static FullScreenImageViewer* viewerOver(QWidget* context)
    {
        const QList<PresenterOverlay*> open = PresenterOverlay::openOver(context);
        if (open.isEmpty()) {
            return nullptr;
        }
        open.back()->settle();
        return open.back()->findChild<FullScreenImageViewer*>();
    }

    test::SourceAnswersBed answers;
};

// The bound itself belongs to the narrow side: a window of 900 cuts 400 to 250, and the wide limit
// of 320 needs more than 900.
TEST_F(SourceImagesScreen, AHeightOf400Gives250OnANarrowWindowAnd320OnAWideOne)
{
    const QStringList urls = picturesOf(1);
    test::ThemedWindow narrow(Brightness::light, QStringLiteral("en"), QSize(900, 700));
    auto* small = carousel(narrow, urls, 400);
    ASSERT_TRUE(narrow.showReady());
    EXPECT_FALSE(small->isWide()) << "exactly 900 is narrow";
    EXPECT_EQ(small->stripHeight(), 250);

    test::ThemedWindow wide(Brightness::light, QStringLiteral("en"), QSize(1200, 800));
    auto* large = carousel(wide, urls, 400);
    ASSERT_TRUE(wide.showReady());
    EXPECT_TRUE(large->isWide());
    EXPECT_EQ(large->stripHeight(), 320);
}

// With two pictures the start is index 1, with one it is index 0, and an empty list takes up no
// room at all.
TEST_F(SourceImagesScreen, OpensOnTheSecondPictureAndASinglePictureHasNoDots)
{
    test::ThemedWindow window(Brightness::light, QStringLiteral("en"), QSize(1200, 800));
    auto* two = carousel(window, picturesOf(1));
    auto* one = carousel(window, {picturesOf(1).front()});
    auto* none = carousel(window, {});
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(two->count(), 2);
    EXPECT_EQ(two->currentIndex(), 1);
    EXPECT_GT(two->dotRect(1).width(), two->dotRect(0).width()) << "the second dot is the current pill";
    EXPECT_EQ(two->pageAnimations(), 0) << "the start is a jump";
    EXPECT_EQ(one->currentIndex(), 0);
    // A single picture has no dots widget, so the pointer is null and dotRect is not asked for
    // here.
    EXPECT_EQ(one->dots(), nullptr);
    EXPECT_EQ(none->size(), QSize(0, 0));
}

TEST_F(SourceImagesScreen, ThePointerOverAWideCarouselShowsItsArrows)
{
    test::ThemedWindow window(Brightness::light, QStringLiteral("en"), QSize(1200, 800));
    auto* images = carousel(window, picturesOf(5));
    ASSERT_TRUE(window.showReady());
    EXPECT_FALSE(images->arrowsShown());
    // The event is made by hand and sent straight to the carousel, so the test does not depend on
    // where the real pointer is.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(images, &enter);
    ASSERT_TRUE(images->arrowsShown());
    QTest::mouseClick(images->nextArrow(), Qt::LeftButton);
    // One step on from the start at index 1.
    EXPECT_EQ(images->currentIndex(), 2);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(images, &leave);
    EXPECT_FALSE(images->arrowsShown());
}

TEST_F(SourceImagesScreen, ArrowKeysPageItOnlyWithItsFocusOnAWideWindow)
{
    test::ThemedWindow window(Brightness::light, QStringLiteral("en"), QSize(1200, 800));
    auto* field = window.add(new QLineEdit(&window));
    auto* images = carousel(window, picturesOf(5));
    ASSERT_TRUE(window.showReady());
    // A widget gets the keyboard focus only in the active window, so the window is activated
    // before the field asks for it.
    window.activateWindow();
    field->setFocus();
    EXPECT_FALSE(images->hasFocus()) << "being shown takes no focus";
    // The cursor stands after the third letter and Left moves it to 2. The key has done its work
    // in the field, and the carousel beside it must stay on its first page shown, index 1.
    QTest::keyClicks(field, QStringLiteral("sea"));
    QTest::keyClick(field, Qt::Key_Left);
    EXPECT_EQ(field->text(), "sea");
    EXPECT_EQ(field->cursorPosition(), 2);
    EXPECT_EQ(images->currentIndex(), 1);

    // From index 1 Right leads to 2 and two Lefts to 0. The third Left must neither go below 0 nor
    // wrap to the last picture.
    images->setFocus(Qt::TabFocusReason);
    QTest::keyClick(images, Qt::Key_Right);
    EXPECT_EQ(images->currentIndex(), 2);
    QTest::keyClick(images, Qt::Key_Left);
    QTest::keyClick(images, Qt::Key_Left);
    EXPECT_EQ(images->currentIndex(), 0);
    QTest::keyClick(images, Qt::Key_Left);
    EXPECT_EQ(images->currentIndex(), 0) << "the first page stays";

    // Made by hand because keyClick does not give back the event, and its accepted flag is what
    // counts: Qt passes a key that a widget ignores on to its parent.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(images, &letter);
    EXPECT_FALSE(letter.isAccepted()) << "other keys go on to the views around it";
}

TEST_F(SourceImagesScreen, ANarrowWindowLeavesTheArrowKeysAlone)
{
    test::ThemedWindow window(Brightness::light, QStringLiteral("en"), QSize(900, 700));
    auto* images = carousel(window, picturesOf(5));
    ASSERT_TRUE(window.showReady());
    images->setFocus(Qt::TabFocusReason);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(images, &right);
    // An accepted key would be swallowed without any effect, so the narrow carousel has to ignore
    // the event and not just keep its page.
    EXPECT_FALSE(right.isAccepted());
    EXPECT_EQ(images->currentIndex(), 1);
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(images, &enter);
    EXPECT_FALSE(images->arrowsShown()) << "no hover arrows at 900";
}

// The viewer opens on picture 2 and is closed on picture 4, and the carousel moves there in one
// animation. A second viewer, opened and closed on 4, must cause no further one.
TEST_F(SourceImagesScreen, TheCarouselFollowsThePictureTheViewerClosedOn)
{
    test::ThemedWindow window(Brightness::light, QStringLiteral("en"), QSize(1200, 800));
    auto* images = carousel(window, picturesOf(5));
    ASSERT_TRUE(window.showReady());
    // The test goes as far as index 4, so at least five pictures are needed.
    ASSERT_GE(images->count(), 5);

    clickPicture(images, 2);
    FullScreenImageViewer* viewer = viewerOver(images);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->currentIndex(), 2);
    EXPECT_EQ(viewer->title(), QStringLiteral("3 of %1").arg(images->count()));
    QTest::mouseClick(viewer->nextArrow(), Qt::LeftButton);
    QTest::mouseClick(viewer->nextArrow(), Qt::LeftButton);
    EXPECT_EQ(viewer->currentIndex(), 4);
    // Read just before closing, so the one animation counted afterwards is the one that follows
    // the viewer.
    const int before = images->pageAnimations();
    QTest::mouseClick(viewer->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return images->currentIndex() == 4; }));
    EXPECT_EQ(images->pageAnimations(), before + 1);
    // The index can be the new one while the strip is still moving, so the dots are compared after
    // the animation has stopped.
    ASSERT_TRUE(test::waitUntil([&] { return images->paging().state() == QAbstractAnimation::Stopped; }));
    EXPECT_GT(images->dotRect(4).width(), images->dotRect(3).width());

    // Closed where it opened: nothing moves.
    clickPicture(images, 4);
    viewer = viewerOver(images);
    ASSERT_NE(viewer, nullptr);
    viewer->setFocus();
    QTest::keyClick(viewer, Qt::Key_Escape);
    // Waits for the overlay to go before checking that nothing moved; checked earlier, the page
    // count could pass before the viewer had closed.
    ASSERT_TRUE(test::waitUntil([&] { return PresenterOverlay::openOver(images).isEmpty(); }));
    EXPECT_EQ(images->currentIndex(), 4);
    EXPECT_EQ(images->pageAnimations(), before + 1);
}

TEST_F(SourceImagesScreen, APictureThatCannotBeHadSaysSoInBothLanguages)
{
    // The second source's first picture is missing on the other site.
    const QStringList urls = picturesOf(2);
    ASSERT_TRUE(urls.at(2).contains(QStringLiteral("missing")));
    test::ThemedWindow english;
    auto* images = carousel(english, urls);
    test::ThemedWindow french(Brightness::dark, QStringLiteral("fr"));
    auto* theirs = carousel(french, urls);
    ASSERT_TRUE(english.showReady());
    ASSERT_TRUE(french.showReady());
    // Both windows load for themselves, so both failures are awaited. The neighbour at index 1 has
    // to be in as well, since its empty text is checked below.
    ASSERT_TRUE(test::waitUntil([&] {
        return images->picture(2)->status() == ViewImage::Status::failed
            && theirs->picture(2)->status() == ViewImage::Status::failed
            && images->picture(1)->status() == ViewImage::Status::loaded;
    }));
    EXPECT_EQ(images->picture(2)->shownText(), "Image unavailable");
    EXPECT_EQ(theirs->picture(2)->shownText(), "Image indisponible");
    EXPECT_EQ(images->picture(1)->shownText(), "") << "the others stay usable";
}

// The second carousel shares nothing with the first but the positions object and the key. It has
// to start on page 3 instead of the usual index 1, and without an animation.
TEST_F(SourceImagesScreen, ACarouselMadeAgainForItsMessageKeepsItsPage)
{
    const QStringList urls = picturesOf(5);
    auto positions = std::make_shared<SourceImagesPositions>();
    test::ThemedWindow window(Brightness::light, QStringLiteral("en"), QSize(1200, 800));
    auto* first = carousel(window, urls, 120, positions);
    ASSERT_TRUE(window.showReady());
    first->jumpToPage(3);
    // Deleted before the new one is made, so the page must live on in positions and not in the
    // widget.
    delete first;
    auto* again = carousel(window, urls, 120, positions);
    EXPECT_EQ(again->currentIndex(), 3);
    EXPECT_EQ(again->pageAnimations(), 0);
}

TEST_F(SourceImagesScreen, TheViewersControlsArrowsAndZoom)
{
    const QStringList urls = picturesOf(1); // two pictures
    test::ThemedWindow window(Brightness::light, QStringLiteral("en"), QSize(1200, 800));
    // Placed in the window without an overlay, so the test can listen to closedOn itself.
    auto* viewer = window.add(new FullScreenImageViewer(urls, 0, answers.images, &window));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(viewer->title(), "1 of 2");
    EXPECT_FALSE(viewer->previousShown());
    EXPECT_TRUE(viewer->nextShown());
    EXPECT_TRUE(viewer->dotsShown());
    QTest::mouseClick(viewer->nextArrow(), Qt::LeftButton);
    EXPECT_EQ(viewer->title(), "2 of 2");
    EXPECT_TRUE(viewer->previousShown());
    EXPECT_FALSE(viewer->nextShown());

    // A click on the picture hides the bar, the arrows and the dots together, and the next one
    // brings them back. The previous arrow is gone too, though there is a picture before this one.
    QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(600, 300));
    EXPECT_FALSE(viewer->controlsShown());
    EXPECT_FALSE(viewer->bar()->isVisible());
    EXPECT_FALSE(viewer->previousShown());
    EXPECT_FALSE(viewer->dotsShown());
    QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(600, 300));
    EXPECT_TRUE(viewer->controlsShown());
    EXPECT_TRUE(viewer->bar()->isVisible());

    viewer->setFocus();
    // The loops press more often than the zoom has steps, so they check that it stops exactly at
    // its limits and does not run past them.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(viewer, Qt::Key_Plus);
    }
    EXPECT_EQ(viewer->picture(1)->zoom(), FullScreenImageViewer::kMaxZoom);
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(viewer, Qt::Key_Minus);
    }
    EXPECT_EQ(viewer->picture(1)->zoom(), FullScreenImageViewer::kMinZoom);
    // An angle of 120 is one notch of an ordinary wheel, turned away from the person. Starting
    // from the smallest zoom, it has to enlarge the picture.
    QWheelEvent wheel(QPointF(600, 300), viewer->mapToGlobal(QPointF(600, 300)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewer, &wheel);
    EXPECT_GT(viewer->picture(1)->zoom(), FullScreenImageViewer::kMinZoom);

    // The spy is set up before the key is pressed, as it records just what is emitted after that.
    // The signal carries the index of the picture in view, 1 after the one step forward.
    QSignalSpy closed(viewer, &FullScreenImageViewer::closedOn);
    QTest::keyClick(viewer, Qt::Key_Escape);
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed.front().front().toInt(), 1);
}

TEST_F(SourceImagesScreen, ASinglePictureInTheViewerHasNeitherArrowsNorDots)
{
    test::ThemedWindow window(Brightness::dark, QStringLiteral("fr"), QSize(1200, 800));
    // Takes one address out of the two of the first source, so the missing arrows and dots follow
    // from the length of the list.
    auto* viewer = window.add(new FullScreenImageViewer({picturesOf(1).front()}, 0, answers.images, &window));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(viewer->title(), "1 sur 1");
    EXPECT_FALSE(viewer->previousShown());
    EXPECT_FALSE(viewer->nextShown());
    EXPECT_FALSE(viewer->dotsShown());
    EXPECT_EQ(viewer->closeButton()->accessibleName(), "Fermer");
}

} // namespace
} // namespace velmora
