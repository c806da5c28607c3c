// The video player page pushed on its route as a person meets it, over the scripted player: where a
// start address stands in the playlist, the position texts, the cards and the end dialog's choices,
// the description's toggle and the playlist it hides, the start addresses that close the page, full
// screen and Escape, and the still picture with "Open in browser" where the player cannot play.

#include "video_player_bed.h"

#include "core/common/layout/v_layout.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/snackbars/toast.h"
#include "core/platform/url_launcher.h"
#include "dependency_injection/service_locator.h"
#include "features/library/presentation/video/video_details.h"
#include "features/library/presentation/video/video_fallback.h"
#include "features/library/presentation/video/video_playlist_card.h"
#include "features/library/presentation/video/video_playlist_panel.h"
#include "features/library/presentation/video/video_position_pill.h"

#include "themed_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Eleven characters each: ids of the video host.
const QString kFirst = QStringLiteral("aaaaaaaaa01");
// The last two characters of each id are its number in the playlist, and playlistOf() puts them
// into the title, so this one becomes "Lesson 02".
const QString kSecond = QStringLiteral("bbbbbbbbb02");
const QString kThird = QStringLiteral("ccccccccc03");
const QString kFourth = QStringLiteral("ddddddddd04");
const QString kFifth = QStringLiteral("eeeeeeeee05");

// Builds one entry per id, in the order given, with a title and description derived from the id.
// For kSecond, right(2) gives "02", so the title is "Lesson 02" and the description "About
// bbbbbbbbb02". No ids give an empty playlist.
std::vector<Video> playlistOf(const QStringList& ids)
{
    std::vector<Video> videos;
    for (const QString& id : ids) {
        videos.push_back(VideoPlayerBed::entry(id, QStringLiteral("Lesson ") + id.right(2), QStringLiteral("About ") + id));
    }
    return videos;
}

// Repeats a 61-character sentence 40 times, 2,440 characters in all, so that the text overflows
// the collapsed description at the window size open() uses and the toggle has to appear.
QString longDescription()
{
    QString text;
    for (int sentence = 0; sentence < 40; ++sentence) {
        text += QStringLiteral("This lesson walks through one more step of planning a study. ");
    }
    return text;
}

// Holds the bed and one window at a time. A test calls open() to push the page, then steers the
// scripted player and reads back what the page did from the bed's records: started for the first
// video, loaded for later ones, shown for toasts, opened for the browser.
class VideoPlayerPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both are registered before a window exists, so whatever resolves them through sl() gets
        // the bed's recording versions. The bed keeps its own pointers, which is how the tests
        // read the records.
        sl().registerSingleton<ToastPresenter>(bed.toasts);
        sl().registerSingleton<UrlLauncher>(bed.launcher);
    }
    void TearDown() override
    {
        // The window and the page in it go first, while the registered services still exist;
        // resetting the locator before that would leave live widgets without them.
        window.reset();
        sl().reset();
    }

    // Replaces the window, pushes the page and returns once the start address has had an outcome:
    // either the player was started or a toast was shown. The wait looks at records that outlive a
    // window, so a test opening several pages must clear the toasts or change the player in
    // between, or the wait ends at once on the old entry. The expectations here do not stop a
    // test, so callers that use the page assert that it is not null.
    LibraryVideoPlayerPage* open(ArgumentMap arguments, const QString& language = QStringLiteral("en"))
    {
        // 900 by 700 is the room the page lays itself out in. The size decides how much of a long
        // description fits.
        window = std::make_unique<ThemedWindow>(Brightness::light, language, QSize(900, 700));
        EXPECT_TRUE(window->showReady());
        auto* page = bed.push(*window, std::move(arguments));
        // The start address is checked once the page stands in the window.
        EXPECT_TRUE(waitUntil([this] { return !bed.player->started.isEmpty() || !bed.toasts->shown.isEmpty(); }));
        return page;
    }

    // Looks the child up again on each poll, since it may be built only after the call, and waits
    // until it is visible, not merely created. If the child never appears the result is null, so
    // callers check it before use.
    template <class T = QWidget>
    T* waitForChild(const char* name)
    {
        T* found = nullptr;
        waitUntil([&] {
            found = window->findChild<T*>(QString::fromLatin1(name));
            return found && found->isVisible();
        });
        return found;
    }

    // Presses and releases at the centre of the widget. The events go straight to the given
    // widget, so the pointer need not be there; null is not allowed, since rect() is read first.
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    // The player tells the page the video ended; the page's dialog once it shows.
    QWidget* endVideo()
    {
        bed.player->finish();
        return waitForChild("videoEndDialog");
    }

    // Declared before the window, so it is destroyed after it: the player, toasts and launcher
    // outlive the page that uses them.
    VideoPlayerBed bed;
    std::unique_ptr<ThemedWindow> window;
};

// An address the playlist does not hold still plays its own video, while the page counts it as
// index 0. The next video is therefore index 1, not the playlist's first entry.
TEST_F(VideoPlayerPage, AStartAddressOutsideThePlaylistPlaysAsTheFirstAndOffersTheSecondNext)
{
    const QString outside = QStringLiteral("https://youtu.be/zzzzzzzzz99");
    auto* page = open(VideoPlayerBed::arguments(outside, playlistOf({kFirst, kSecond, kThird}), QStringLiteral("Start here"),
                                                QStringLiteral("The course's own words.")));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !bed.player->started.isEmpty(); }));
    // The id comes from the start address. Index 0 below does not mean that kFirst is played.
    EXPECT_EQ(bed.player->started, QStringList{QStringLiteral("zzzzzzzzz99")});
    EXPECT_EQ(page->currentIndex(), 0);
    // The title given with the arguments wins here over the first entry's "Lesson 01".
    EXPECT_EQ(page->details()->title()->text(), QStringLiteral("Start here"));
    EXPECT_EQ(page->appBarPosition()->text(), QStringLiteral("1 of 3"));
    const auto& cards = page->playlist()->cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_TRUE(cards[0]->isCurrent());
    EXPECT_FALSE(cards[1]->isCurrent());

    QWidget* dialog = endVideo();
    ASSERT_NE(dialog, nullptr);
    auto* next = dialog->findChild<QWidget*>(QStringLiteral("videoEndNext"));
    ASSERT_NE(next, nullptr);
    click(next);
    // The first video is recorded in started; a change of video on the open page goes to loaded,
    // which is why the two lists are checked apart.
    ASSERT_TRUE(waitUntil([&] { return !bed.player->loaded.isEmpty(); }));
    EXPECT_EQ(bed.player->loaded, QStringList{kSecond});
    EXPECT_EQ(page->currentIndex(), 1);
    // From here on the texts come from the playlist entry, no longer from the arguments.
    EXPECT_EQ(page->details()->title()->text(), QStringLiteral("Lesson 02"));
}

// With no playlist to move in, the page shows neither position nor playlist and the dialog offers
// no next video.
TEST_F(VideoPlayerPage, WithoutSeveralVideosThereIsNoPositionNoPlaylistAndNoNext)
{
    // No entry and a single entry must look the same: a position and a next video need at least
    // two.
    const struct {
        const char* name;
        QStringList ids;
    } cases[] = {{"an empty playlist", {}}, {"one entry", {kFirst}}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // A new player for each pass starts with empty records, so the wait in open() is a real
        // one and the counts of plays, seeks and releases below start at zero. It has to be in
        // place before open() pushes the page.
        bed.player = std::make_shared<ScriptedVideoPlayer>();
        auto* page = open(VideoPlayerBed::arguments(VideoPlayerBed::watchUrl(kFirst), playlistOf(each.ids)));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !bed.player->started.isEmpty(); }));
        EXPECT_EQ(page->appBarPosition(), nullptr);
        EXPECT_EQ(page->playlist(), nullptr);
        EXPECT_EQ(page->details()->positionPill(), nullptr);
        // The padding keeps room for the playlist at the bottom of the page; with no playlist
        // there is nothing to make room for.
        EXPECT_EQ(page->detailsBottomPadding(), 0);

        QWidget* dialog = endVideo();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("videoEndNext")), nullptr);
        EXPECT_EQ(dialog->findChild<VLabel*>(QStringLiteral("videoEndMessage"))->text(),
                  QStringLiteral("Would you like to replay the video?"));
        click(dialog->findChild<QWidget*>(QStringLiteral("videoEndReplay")));
        // Replay goes back to position 0 and plays the video already in the player, so one seek
        // and one play are recorded and no second start is needed.
        ASSERT_TRUE(waitUntil([&] { return bed.player->plays == 1; }));
        EXPECT_EQ(bed.player->seeks, QList<int>{0});

        // The replayed video ends again, which must bring a new dialog; this time Close leaves the
        // page.
        dialog = endVideo();
        ASSERT_NE(dialog, nullptr);
        click(dialog->findChild<QWidget*>(QStringLiteral("videoEndClose")));
        EXPECT_TRUE(bed.backAtStart());
        EXPECT_EQ(bed.player->releases, 1) << "the page let its player go";
        // The old page and its window are gone before the next pass puts another player in the
        // bed.
        window.reset();
    }
}

// The pair holds the language the window is opened in and the position text expected in it.
class FiveVideos : public VideoPlayerPage, public ::testing::WithParamInterface<std::pair<std::string, std::string>> {};

TEST_P(FiveVideos, TheThirdPlayingReadsThreeOfFiveEverywhereAndNextPlaysTheFourth)
{
    const auto [language, position] = GetParam();
    // The third id has index 2 and is shown as 2 + 1, hence "3 of 5" or "3 sur 5".
    auto* page = open(VideoPlayerBed::arguments(VideoPlayerBed::watchUrl(kThird), playlistOf({kFirst, kSecond, kThird, kFourth, kFifth})),
                      QString::fromStdString(language));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !bed.player->started.isEmpty(); }));
    EXPECT_EQ(bed.player->started, QStringList{kThird});
    const QString expected = QString::fromStdString(position);
    // The same text stands in three places: the app bar, the details and the playlist. Each is
    // checked, since one could be left behind when the position changes.
    EXPECT_EQ(page->appBarPosition()->text(), expected);
    EXPECT_EQ(page->details()->positionPill()->text(), expected);
    EXPECT_EQ(page->playlist()->positionPill()->text(), expected);
    EXPECT_EQ(page->detailsBottomPadding(), LibraryVideoPlayerPage::kPlaylistRoom);
    const auto& cards = page->playlist()->cards();
    ASSERT_EQ(cards.size(), 5u);
    // Exactly one card is marked: the loop also proves that the other four are not.
    for (std::size_t card = 0; card < cards.size(); ++card) {
        EXPECT_EQ(cards[card]->isCurrent(), card == 2) << "card " << card;
    }

    click(cards[2]);
    // Gives a load that was queued by the click the chance to run, so the empty list below means
    // more than "not yet".
    QCoreApplication::processEvents();
    EXPECT_TRUE(bed.player->loaded.isEmpty()) << "the card of the video playing plays nothing";

    QWidget* dialog = endVideo();
    ASSERT_NE(dialog, nullptr);
    click(dialog->findChild<QWidget*>(QStringLiteral("videoEndNext")));
    ASSERT_TRUE(waitUntil([&] { return !bed.player->loaded.isEmpty(); }));
    EXPECT_EQ(bed.player->loaded, QStringList{kFourth});
    // The mark moves along with the video: card 3 gains it and card 2 loses it.
    EXPECT_TRUE(cards[3]->isCurrent());
    EXPECT_FALSE(cards[2]->isCurrent());
}

// The language becomes the suffix of each test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothLanguages, FiveVideos,
                         ::testing::Values(std::pair<std::string, std::string>{"en", "3 of 5"},
                                           std::pair<std::string, std::string>{"fr", "3 sur 5"}),
                         [](const auto& info) { return info.param.first; });

// Moves from the first to the last entry by keyboard, then checks that the end dialog follows the
// entry now playing and not the one the page was opened with.
TEST_F(VideoPlayerPage, TheLastEntryOffersNoNextAndACardPlaysItsEntry)
{
    auto* page = open(VideoPlayerBed::arguments(VideoPlayerBed::watchUrl(kFirst), playlistOf({kFirst, kSecond, kThird})));
    ASSERT_NE(page, nullptr);
    const auto& cards = page->playlist()->cards();
    ASSERT_EQ(cards.size(), 3u);
    // Space on a focused card has to do what a click does, so the playlist can be used without a
    // mouse.
    cards[2]->setFocus();
    QTest::keyClick(cards[2], Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return !bed.player->loaded.isEmpty(); }));
    EXPECT_EQ(bed.player->loaded, QStringList{kThird});
    EXPECT_EQ(page->appBarPosition()->text(), QStringLiteral("3 of 3"));

    QWidget* dialog = endVideo();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("videoEndNext")), nullptr);
    EXPECT_EQ(dialog->findChild<VLabel*>(QStringLiteral("videoEndMessage"))->text(),
              QStringLiteral("Would you like to replay the video?"));
    // The key goes where a real one would, to the widget with focus. The dialog stands in when
    // nothing has focus, because keyClick needs a widget.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
    EXPECT_TRUE(bed.backAtStart()) << "Escape answers as Close does";
}

// The list passed in has three entries but only two have a card. "Next" is still offered after the
// second, because an entry follows it; that the entry cannot be played shows only when it is
// chosen.
TEST_F(VideoPlayerPage, ANextEntryWithoutAVideoShowsItsToastAndTheCurrentStays)
{
    std::vector<Video> videos = playlistOf({kFirst, kSecond});
    // "no-video" has eight characters and is no address, so no video id can be read from it.
    videos.push_back(VideoPlayerBed::entry(QStringLiteral("no-video"), QStringLiteral("Broken")));
    auto* page = open(VideoPlayerBed::arguments(VideoPlayerBed::watchUrl(kSecond), videos));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->playlist()->cards().size(), 2u) << "an entry without a video has no card";

    QWidget* dialog = endVideo();
    ASSERT_NE(dialog, nullptr);
    click(dialog->findChild<QWidget*>(QStringLiteral("videoEndNext")));
    ASSERT_TRUE(waitUntil([&] { return !bed.toasts->shown.isEmpty(); }));
    EXPECT_EQ(bed.toasts->shown.front().toast.message, QStringLiteral("Invalid video URL"));
    EXPECT_EQ(bed.toasts->shown.front().toast.type, FlushBarType::error);
    // A refused entry changes nothing: the index stays at 1, nothing is loaded and the page
    // remains on top.
    EXPECT_EQ(page->currentIndex(), 1);
    EXPECT_TRUE(bed.player->loaded.isEmpty());
    EXPECT_EQ(bed.shown<LibraryVideoPlayerPage>(), page);
}

// Expanding trades the playlist for the text: while the description is open the playlist is
// hidden, and collapsing brings it back.
TEST_F(VideoPlayerPage, ExpandingALongDescriptionHidesThePlaylistUntilItIsCollapsed)
{
    std::vector<Video> videos = playlistOf({kFirst, kSecond});
    videos[0].description = longDescription();
    videos[1].description = QStringLiteral("Short.");
    auto* page = open(VideoPlayerBed::arguments(VideoPlayerBed::watchUrl(kFirst), videos));
    ASSERT_NE(page, nullptr);
    VTextButton* toggle = page->details()->toggle();
    // Whether the text is too long is known only after it has been laid out at its real width, so
    // the toggle is waited for.
    ASSERT_TRUE(waitUntil([&] { return toggle->isVisible(); }));
    EXPECT_EQ(toggle->text(), QStringLiteral("Show More"));
    // Measured before the click, as the yardstick for the expanded height below.
    const int collapsed = page->details()->findChild<QWidget*>(QStringLiteral("videoDescription"))->height();
    EXPECT_TRUE(page->playlist()->isVisible());

    click(toggle);
    EXPECT_TRUE(page->details()->isExpanded());
    EXPECT_EQ(toggle->text(), QStringLiteral("Show Less"));
    EXPECT_FALSE(page->playlist()->isVisible());
    // The new height arrives with a later layout pass, so it is polled. A collapsed height of 60,
    // for instance, would have to grow beyond 120.
    EXPECT_TRUE(waitUntil([&] {
        return page->details()->findChild<QWidget*>(QStringLiteral("videoDescription"))->height() > 2 * collapsed;
    }));

    click(toggle);
    EXPECT_FALSE(page->details()->isExpanded());
    EXPECT_TRUE(page->playlist()->isVisible());

    // A change of video must judge the toggle anew: "Short." fits, so the button shown for the
    // first entry has to go.
    click(page->playlist()->cards()[1]);
    ASSERT_TRUE(waitUntil([&] { return !bed.player->loaded.isEmpty(); }));
    EXPECT_FALSE(toggle->isVisible()) << "a short description has no toggle";
}

// An empty address and an unusable one have different messages but the same end. The second fails
// on its scheme alone: the id is good, but http is not accepted.
TEST_F(VideoPlayerPage, AStartAddressWithoutAVideoShowsItsToastAndClosesThePage)
{
    const struct {
        QString address;
        QString toast;
    } cases[] = {{QString(), QStringLiteral("Video URL is not available")},
                 {QStringLiteral("http://www.youtube.com/watch?v=") + kFirst, QStringLiteral("Invalid YouTube video URL")}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.toast.toStdString());
        // The toasts are shared by both passes. Left in place, the first pass's toast would end
        // the wait in open() early and make the count below two.
        bed.toasts->shown.clear();
        // The returned page is not kept, since it closes itself and may no longer exist.
        open(VideoPlayerBed::arguments(each.address, playlistOf({kFirst, kSecond})));
        EXPECT_TRUE(bed.backAtStart());
        ASSERT_EQ(bed.toasts->shown.size(), 1);
        EXPECT_EQ(bed.toasts->shown.front().toast.message, each.toast);
        EXPECT_EQ(bed.toasts->shown.front().toast.type, FlushBarType::error);
        EXPECT_TRUE(bed.player->started.isEmpty()) << "nothing is played";
        window.reset();
    }
}

// Entering and leaving full screen has to switch three things together: the page's own flag, the
// window's state and the visibility of the normal layout.
TEST_F(VideoPlayerPage, FullScreenFillsTheWindowWithThePlayerAndEscapeLeavesIt)
{
    auto* page = open(VideoPlayerBed::arguments(VideoPlayerBed::watchUrl(kFirst), playlistOf({kFirst, kSecond})));
    ASSERT_NE(page, nullptr);
    // The view is waited for because Escape is later sent to it.
    ASSERT_TRUE(waitUntil([&] { return page->playerView() != nullptr; }));
    // The request comes from the player, as when its own full screen button is used, and the page
    // follows.
    bed.player->enterFullScreen();
    EXPECT_TRUE(page->isFullScreen());
    EXPECT_TRUE(window->windowState() & Qt::WindowFullScreen);
    EXPECT_FALSE(page->layout()->isVisible()) << "no app bar, details or playlist";
    EXPECT_TRUE(page->playerView()->isVisible());

    // In full screen the player's view receives the keys, so Escape must work from there.
    QTest::keyClick(page->playerView(), Qt::Key_Escape);
    EXPECT_FALSE(page->isFullScreen());
    EXPECT_FALSE(window->windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(page->layout()->isVisible());
    EXPECT_EQ(bed.shown<LibraryVideoPlayerPage>(), page) << "Escape only left full screen";
}

// With no usable player the page stays open and shows a still picture with a button. The button
// has to follow the current entry, so it is tried before and after a change of video.
TEST_F(VideoPlayerPage, WhereThePlayerCannotPlayTheStillPictureOpensTheVideoInTheBrowser)
{
    // Set before the page is opened, so that it finds the player unavailable from the start.
    bed.player->available = false;
    auto* page = open(VideoPlayerBed::arguments(VideoPlayerBed::watchUrl(kFirst), playlistOf({kFirst, kSecond})));
    ASSERT_NE(page, nullptr);
    // Waits for the picture itself as well, which is fetched and so arrives after the fallback is
    // built.
    ASSERT_TRUE(waitUntil([&] { return page->fallback() != nullptr && page->fallback()->hasStill(); }));
    click(page->fallback()->openButton());
    ASSERT_EQ(bed.launcher->opened.size(), 1);
    EXPECT_EQ(bed.launcher->opened.front(), QUrl(VideoPlayerBed::watchUrl(kFirst)));

    // Choosing a card here moves the index and the button's target, though there is no player to
    // load the video into.
    click(page->playlist()->cards()[1]);
    EXPECT_EQ(page->currentIndex(), 1);
    click(page->fallback()->openButton());
    ASSERT_EQ(bed.launcher->opened.size(), 2);
    EXPECT_EQ(bed.launcher->opened.back(), QUrl(VideoPlayerBed::watchUrl(kSecond)));
    // The still pictures come from their own host, never with the person's token.
    ASSERT_TRUE(waitUntil([&] { return bed.stillsAsked().size() >= 2; }));
    // A path outside "/pictures/" among the recorded requests would mean that a still was asked
    // for in some other way.
    for (const QString& asked : bed.stillsAsked()) {
        EXPECT_TRUE(asked.startsWith(QStringLiteral("/pictures/"))) << asked.toStdString();
    }
}

} // namespace
} // namespace velmora::test
