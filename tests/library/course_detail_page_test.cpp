// A course's detail page over LibraryBloc and the stand-in, as a person meets it: fixture courses for
// the thumbnails, the playlist badge, the tabs, the empty tab and the date, real clicks and keys on
// the thumbnails and the tabs, and the viewed mark saved on the stand-in after its wait.

#include "library_pages_testbed.h"

#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_scrollable_tab.h"
#include "core/theme/theme_controller.h"
#include "dependency_injection/service_locator.h"
#include "features/library/presentation/widgets/l_course_content.h"
#include "features/library/presentation/widgets/l_course_content_card.h"
#include "features/library/presentation/widgets/library_video.h"

#include "async.h"
#include "fakes/manual_timer.h"
#include "fakes/recording_url_launcher.h"
#include "http/route_table.h"
#include "records/record_store.h"
#include "themed_window.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Encodes a small plain picture as PNG in memory, for an item whose picture has to decode.
QByteArray pictureBytes()
{
    QImage image(32, 18, QImage::Format_RGB32);
    image.fill(QColor(0x39, 0x49, 0xAB));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds an item whose name and description follow from its id. Its completion time of 0.25 hours
// is what the thumbnails write as "15m".
CourseContent item(qint64 id, QString category, QString videoUrl = {})
{
    CourseContent content;
    content.id = id;
    content.name = QStringLiteral("Item %1").arg(id);
    content.description = QStringLiteral("What item %1 holds.").arg(id);
    content.slideCategory = std::move(category);
    content.videoUrl = std::move(videoUrl);
    content.completionTime = 0.25;
    return content;
}

// A heading is a document item with isCategory set. The category stays "document", so the flag is
// what sets it apart from an ordinary document.
CourseContent section(qint64 id)
{
    CourseContent content = item(id, QStringLiteral("document"));
    content.name = QStringLiteral("Section %1").arg(id);
    content.description.clear();
    content.isCategory = true;
    return content;
}

// Wraps a test's own contents in a course whose other fields are fixed; the date test relies on
// the write date given here.
Course fixtureCourse(std::vector<CourseContent> contents)
{
    Course course;
    course.id = 900;
    course.displayName = QStringLiteral("Fixture course");
    course.descriptionShort = QStringLiteral("<p>A short course.</p>");
    course.descriptionHtml = QStringLiteral("<p>A course of the test's own.</p>");
    course.writeDate = QStringLiteral("2025-03-05 14:00:00");
    course.contents = std::move(contents);
    return course;
}

// Opens a course page in a themed window for each test. The page pointer is set by open(), so
// content(), cards() and the helpers built on them need open() to have run.
class CourseDetail : public ::testing::Test {
protected:
    // The page finds the launcher through the service locator, so registering the recorder here
    // keeps addresses in a list instead of starting a browser.
    void SetUp() override { sl().registerSingleton<UrlLauncher>(launcher); }
    void TearDown() override
    {
        // The window goes before the services, so its widgets are destroyed while the locator
        // still holds what they may use.
        window.reset();
        sl().reset();
    }

    // Can be called several times in one test: the new window replaces the former one, and
    // pointers to the former page's widgets are then no longer valid. A failed assertion here
    // leaves this function but not the test that called it.
    void open(const Course& course, const QString& language = QStringLiteral("en"), int width = 900)
    {
        window = std::make_unique<ThemedWindow>(Brightness::light, language, QSize(width, 700));
        window->column->setContentsMargins(0, 0, 0, 0);
        // The page gets the manual timer, so its wait ends when a test calls fire() and not after
        // real time.
        page = bed.openCourse(*window, course, &timer);
        ASSERT_TRUE(window->showReady());
    }

    LCourseContent* content() const { return page->content(); }
    const std::vector<LCourseContentCard*>& cards() const { return content()->cards(); }

    // The tab chosen by a click on its label in the strip.
    void clickTab(const QString& label)
    {
        // The tab is looked up by its visible label, so the text has to be in the window's
        // language: "Videos" in English, "Vidéos" in French.
        QWidget* tab = content()->tabs()->tab(label);
        ASSERT_NE(tab, nullptr) << label.toStdString();
        QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rect().center());
        // Lets the work queued by the click run before the caller reads the cards.
        QCoreApplication::processEvents();
    }

    // Keeps the order of the cards, so a comparison also checks how they are sorted.
    std::vector<qint64> listedIds() const
    {
        std::vector<qint64> ids;
        for (const LCourseContentCard* card : cards()) {
            ids.push_back(card->content().id);
        }
        return ids;
    }

    // Clicks the thumbnail in its middle.
    static void clickVideo(LibraryVideo* video)
    {
        QTest::mouseClick(video, Qt::LeftButton, {}, video->thumbnailRect().center());
    }

    LibraryPagesTestbed bed;
    ManualTimer timer;
    // Shared with the locator, so a test can read the opened addresses here.
    std::shared_ptr<RecordingUrlLauncher> launcher = std::make_shared<RecordingUrlLauncher>();
    std::unique_ptr<ThemedWindow> window;
    LibraryCourseDetailPage* page = nullptr;
};

TEST_F(CourseDetail, TwoVideosGiveTheBadgeTwoOnEveryThumbnailAndAnEmptyAddressIsLeftOut)
{
    open(fixtureCourse({item(1, QStringLiteral("video"), QStringLiteral("https://media.example/1.mp4")),
                        item(2, QStringLiteral("video"), QStringLiteral("https://media.example/2.mp4")),
                        item(3, QStringLiteral("video"))}));
    ASSERT_EQ(cards().size(), 3u);
    // Two of the three videos have an address, so the badge is 2, and the third card shows the
    // same number although it is not counted itself.
    for (LCourseContentCard* card : cards()) {
        ASSERT_NE(card->video(), nullptr);
        EXPECT_EQ(card->video()->playlistBadge(), 2) << card->content().id;
        EXPECT_EQ(card->video()->durationText(), "15m");
    }
    // The thumbnail without an address still shows, and opens nothing.
    clickVideo(cards()[2]->video());
    EXPECT_TRUE(launcher->opened.isEmpty());
    clickVideo(cards()[1]->video());
    EXPECT_EQ(launcher->opened, QList<QUrl>{QUrl(QStringLiteral("https://media.example/2.mp4"))});
}

TEST_F(CourseDetail, OneVideoGivesNoBadge)
{
    open(fixtureCourse({item(1, QStringLiteral("video"), QStringLiteral("https://media.example/1.mp4")),
                        item(2, QStringLiteral("article"))}));
    ASSERT_NE(cards()[0]->video(), nullptr);
    // A single playable video gives no badge at all rather than a badge of 1.
    EXPECT_EQ(cards()[0]->video()->playlistBadge(), std::nullopt);
    EXPECT_EQ(cards()[1]->video(), nullptr);
}

TEST_F(CourseDetail, OnlyAWebAddressReachesTheBrowser)
{
    const std::pair<const char*, bool> addresses[] = {
        {"https://media.example/talk.mp4", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
    };
    std::vector<CourseContent> contents;
    for (const auto& [address, opens] : addresses) {
        // The ids count up from 1 in the order of the table, and the cards keep that order, so
        // card and address share an index below.
        contents.push_back(item(qint64(contents.size() + 1), QStringLiteral("video"), QString::fromUtf8(address)));
    }
    open(fixtureCourse(contents));
    for (std::size_t index = 0; index < std::size(addresses); ++index) {
        // Emptied before each click, so the size afterwards counts that click alone.
        launcher->opened.clear();
        clickVideo(cards()[index]->video());
        EXPECT_EQ(launcher->opened.size(), addresses[index].second ? 1 : 0) << addresses[index].first;
    }
    // The keyboard opens it too: Tab reaches the thumbnail, Enter presses it.
    launcher->opened.clear();
    LibraryVideo* first = cards()[0]->video();
    // Given the focus as Tab would give it, so the key press that follows goes to a thumbnail that
    // holds the keyboard.
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(launcher->opened, QList<QUrl>{QUrl(QStringLiteral("https://media.example/talk.mp4"))});
    EXPECT_EQ(first->accessibleName(), "Play the video Item 1");
}

TEST_F(CourseDetail, APressShrinksTheThumbnailAndTheReleaseLetsItBack)
{
    open(fixtureCourse({item(1, QStringLiteral("video"), QStringLiteral("https://media.example/1.mp4"))}));
    LibraryVideo* video = cards()[0]->video();
    QTest::mousePress(video, Qt::LeftButton, {}, video->thumbnailRect().center());
    EXPECT_EQ(video->pressAnimation().direction(), QAbstractAnimation::Forward);
    // The scale moves over time, so the test waits for the end value of the press before it
    // releases, and then for the return to full size.
    ASSERT_TRUE(waitUntil([&] { return video->scale() == LibraryVideo::kPressedScale; }));
    QTest::mouseRelease(video, Qt::LeftButton, {}, video->thumbnailRect().center());
    ASSERT_TRUE(waitUntil([&] { return video->scale() == 1.0; }));
    EXPECT_EQ(video->cursor().shape(), Qt::PointingHandCursor);
    // At most 600 wide at 16:9, never taller than 180.
    EXPECT_EQ(video->thumbnailRect().size(), QSize(320, 180));
}

// One language's expected texts for an empty course; pill is the count beside the tabs.
struct EmptyCourseCase {
    const char* language;
    const char* count;
    const char* pill;
    const char* title;
    const char* subtitle;
};

TEST_F(CourseDetail, ACourseWithoutContentsShowsTheEmptyPanelAndNoAboutBlock)
{
    // The pill and the subtitle take the tab's label in lower case, so the All tab gives "0 all"
    // and "no all items", and "tous" in French.
    const EmptyCourseCase cases[] = {
        {"en", "No items available", "0 all", "No Content Available", "There are no all items in this course yet."},
        {"fr", "Aucun élément disponible", "0 tous", "Aucun contenu disponible", "Il n'y a pas encore d'éléments tous dans ce cours."},
    };
    for (const EmptyCourseCase& entry : cases) {
        SCOPED_TRACE(entry.language);
        // Each language opens a new window, so every widget is fetched again through content().
        open(fixtureCourse({}), QString::fromUtf8(entry.language));
        EXPECT_EQ(content()->aboutBlock(), nullptr);
        EXPECT_EQ(content()->itemsCount()->text(), QString::fromUtf8(entry.count));
        EXPECT_EQ(content()->tabCount()->text(), QString::fromUtf8(entry.pill));
        ASSERT_NE(content()->emptyPanel(), nullptr);
        EXPECT_EQ(content()->emptyPanel()->titleLabel()->text(), QString::fromUtf8(entry.title));
        EXPECT_EQ(content()->emptyPanel()->subtitleLabel()->text(), QString::fromUtf8(entry.subtitle));
        EXPECT_TRUE(cards().empty());
    }
}

TEST_F(CourseDetail, TheTabsListTheirItemsAndTheCardsReadTheCategoryExactly)
{
    // Two infographics that differ in the picture alone: the one with bytes shows it and the bare
    // one does not, though both are listed.
    CourseContent infographic = item(5, QStringLiteral("infographics"));
    infographic.image1920 = pictureBytes();
    CourseContent bare = item(6, QStringLiteral("infographics"));
    open(fixtureCourse({section(1), item(2, QStringLiteral("video"), QStringLiteral("https://media.example/2.mp4")),
                        item(3, QStringLiteral("article")), item(4, QStringLiteral("Video"), QStringLiteral("https://media.example/4.mp4")),
                        infographic, bare}));
    EXPECT_NE(content()->aboutBlock(), nullptr);
    EXPECT_EQ(content()->itemsCount()->text(), "6 items available");
    EXPECT_EQ(listedIds(), (std::vector<qint64>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(content()->tabCount()->text(), "6 all");

    clickTab(QStringLiteral("Articles"));
    EXPECT_EQ(content()->selectedTab(), CourseContentTab::articles);
    // The Articles tab takes whatever is not a video, so the heading and both infographics stand
    // beside the one article.
    EXPECT_EQ(listedIds(), (std::vector<qint64>{1, 3, 5, 6}));
    EXPECT_TRUE(cards()[0]->isSection());
    EXPECT_EQ(content()->tabCount()->text(), "4 articles");
    // The infographic shows only with a picture.
    EXPECT_NE(cards()[2]->infographic(), nullptr);
    EXPECT_EQ(cards()[3]->infographic(), nullptr);

    clickTab(QStringLiteral("Videos"));
    // The tab ignores the capital in "Video", but the card compares the category exactly. Item 4
    // is therefore listed here without being drawn as a video.
    EXPECT_EQ(listedIds(), (std::vector<qint64>{2, 4}));
    EXPECT_EQ(content()->tabCount()->text(), "2 videos");
    const AppTheme& theme = appTheme(page);
    // The list now holds this tab's cards alone, so index 0 is item 2 and index 1 is item 4; cards
    // fetched under another tab must not be used here.
    LCourseContentCard* video = cards()[0];
    LCourseContentCard* capital = cards()[1];
    ASSERT_NE(video->video(), nullptr);
    EXPECT_EQ(video->tag()->color().resolve(theme), theme.components.warningText);
    // "Video" is listed under Videos, with no thumbnail and the primary colour's tag.
    EXPECT_EQ(capital->video(), nullptr);
    EXPECT_EQ(capital->tag()->label(), "Video");
    EXPECT_EQ(capital->tag()->color().resolve(theme), theme.colors.primary);
    // Both thumbnails count the two videos with addresses.
    EXPECT_EQ(video->video()->playlistBadge(), 2);

    // The strip takes the keyboard: Tab to a tab, Space chooses it.
    QWidget* all = content()->tabs()->tab(QStringLiteral("All"));
    all->setFocus(Qt::TabFocusReason);
    QTest::keyClick(all, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(content()->selectedTab(), CourseContentTab::all);
    EXPECT_EQ(cards().size(), 6u);
}

TEST_F(CourseDetail, TheLastUpdateShowsTheStoredDayInEnglishMonthsInBothLanguages)
{
    // The month keeps its English short form in the French window too.
    for (const char* language : {"en", "fr"}) {
        open(fixtureCourse({item(1, QStringLiteral("article"))}), QString::fromUtf8(language));
        EXPECT_EQ(content()->lastUpdated()->text(), "05 Mar 2025") << language;
    }
}

TEST_F(CourseDetail, TheFrenchTabsAndCountsReadInFrench)
{
    open(fixtureCourse({item(1, QStringLiteral("video"), QStringLiteral("https://media.example/1.mp4")), item(2, QStringLiteral("article"))}),
         QStringLiteral("fr"));
    EXPECT_EQ(content()->itemsCount()->text(), "2 éléments disponibles");
    clickTab(QStringLiteral("Vidéos"));
    // The number stands before the tab's label in lower case, and the label does not change with
    // the count, so one video reads "1 vidéos".
    EXPECT_EQ(content()->tabCount()->text(), "1 vidéos");
    EXPECT_EQ(listedIds(), (std::vector<qint64>{1}));
}

// The viewed mark against the stand-in: the saves of courses it received, counted where it received them.
class CourseViewedMark : public CourseDetail {
protected:
    CourseViewedMark()
    {
        bed.standin.server().routes().observe("dataset/call_kw", [saves = saves_](const Json& params) {
            // Other calls use the same route, so both the method and the model are compared; a
            // call that lacks one of them gets an empty value and is not counted.
            if (params.value("method", Json()) == "web_save" && params.value("model", Json()) == "slide.channel") {
                ++*saves;
            }
        });
    }

    // Needs a signed-in user with a partner, so the test that removes the partner must not call
    // this or listed().
    qint64 partnerId() const { return bed.users->stateAs<AppUserSignedIn>()->user.partner->id; }

    Json viewersOf(qint64 course) { return bed.standin.server().records().find("slide.channel", course)->at("viewed_partner_ids"); }

    bool listed(qint64 course)
    {
        const Json viewers = viewersOf(course);
        return std::find(viewers.begin(), viewers.end(), Json(partnerId())) != viewers.end();
    }

    int saves() const { return *saves_; }

    std::shared_ptr<int> saves_ = std::make_shared<int>(0);
};

TEST_F(CourseViewedMark, AnotherPersonIsSavedOnceAfterTheDelay)
{
    const Course course = bed.courseNamed(QStringLiteral("Research Ethics"));
    // The person must not be on the list at the start, or the wait would never begin and the test
    // would prove nothing.
    ASSERT_FALSE(listed(course.id));
    open(course);
    // The wait is running with the page's own delay, and nothing has been sent yet.
    ASSERT_EQ(timer.running, LCourseContent::kViewedDelay);
    EXPECT_EQ(saves(), 0);
    ASSERT_TRUE(timer.fire());
    ASSERT_TRUE(waitUntil([&] { return listed(course.id); }));
    EXPECT_EQ(saves(), 1);
    // Once per opening: the wait does not start again.
    EXPECT_FALSE(timer.running);
    // Hiding and showing the window stands for coming back to the same opened page, which must not
    // begin a second wait.
    window->hide();
    window->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(timer.running);
}

TEST_F(CourseViewedMark, APersonAlreadyListedSendsNothing)
{
    const qint64 id = bed.courseNamed(QStringLiteral("Research Ethics")).id;
    // Puts the person on the list before the course is fetched for the page. The earlier fetch
    // served for the id alone, and its list of viewers is out of date after this write.
    bed.standin.server().records().write("slide.channel", {id}, {{"viewed_partner_ids", Json::array({partnerId()})}});
    const Course course = bed.courseNamed(QStringLiteral("Research Ethics"));
    // The page decides from the list that comes with the course, so the list has to be present for
    // this case to be the one tested.
    ASSERT_TRUE(course.viewedPartnerIds);
    open(course);
    EXPECT_FALSE(timer.running);
    // With no wait running there is nothing to fire, and fire() says so by returning false.
    EXPECT_FALSE(timer.fire());
    EXPECT_EQ(saves(), 0);
}

TEST_F(CourseViewedMark, ClosingBeforeTheDelaySendsNothing)
{
    const Course course = bed.courseNamed(QStringLiteral("Research Ethics"));
    open(course);
    ASSERT_TRUE(timer.running);
    delete page;
    page = nullptr;
    EXPECT_FALSE(timer.running);
    EXPECT_FALSE(timer.fire());
    // Gives anything still queued the chance to run, so that a late save would be seen by the two
    // checks below.
    QCoreApplication::processEvents();
    EXPECT_EQ(saves(), 0);
    EXPECT_FALSE(listed(course.id));
}

TEST_F(CourseViewedMark, APersonWithoutAPartnerSendsNothing)
{
    const Course course = bed.courseNamed(QStringLiteral("Research Ethics"));
    User user = bed.users->stateAs<AppUserSignedIn>()->user;
    // The user stays signed in but has no partner id that could be added to the viewers. The
    // change is made before the page opens, since the wait would otherwise have begun.
    user.partner.reset();
    bed.users->updateUser(user);
    open(course);
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(saves(), 0);
}

} // namespace
} // namespace velmora::test
