// The library tab and its learning hub over LibraryBloc and the stand-in, as a person meets them:
// catalogues of 0, 25 and 32 courses read page by page, a refresh by F5, failures, the tabs switched by
// click and by key, the card's form at the breakpoint, hover and its tooltip.

#include "library_pages_testbed.h"

#include "core/common/widgets/paged_list_model.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_try_again.h"
#include "features/library/presentation/pages/learning_hub_page.h"
#include "features/library/presentation/widgets/learning_hub_skeleton.h"
#include "core/common/widgets/v_tab_bar.h"

#include "async.h"
#include "http/http_reply.h"
#include "http/reply_gate.h"
#include "state_recorder.h"
#include "themed_window.h"

#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Each test seeds the bed, calls open(), waits for the list to reach a count or a status, then
// checks the widgets and the pages LibraryBloc answered. The recorder listens from before the
// window exists, so the first page is on record; a test that cares only for later requests puts a
// new recorder in its place.
class LearningHub : public ::testing::Test {
protected:
    // The tab in a window of the width, shown; the hub's list asks for its first page at once.
    void open(int width = 900, const QString& language = QStringLiteral("en"))
    {
        // Called a second time, this replaces the earlier window, so pointers taken from the old
        // page must not be used afterwards.
        window = std::make_unique<ThemedWindow>(Brightness::light, language, QSize(width, 700));
        // Without margins the page gets the window's full width, which the breakpoint test at 799
        // and 800 depends on.
        window->column->setContentsMargins(0, 0, 0, 0);
        page = bed.open(*window);
        // A failed ASSERT leaves open() only; the test that called it goes on.
        ASSERT_TRUE(window->showReady());
    }

    LearningHubPage* hub() const { return page->learningHub(); }
    PagedListView* list() const { return hub()->list()->listView(); }
    int listed() const { return hub()->courses().itemCount(); }
    PagingStatus status() const { return hub()->courses().status(); }

    // The pages of courses LibraryBloc has answered since the recorder began.
    std::vector<int> answeredPages() const
    {
        // The cast lets through nothing but answers with courses, so loading states, failures and
        // the other tabs' answers are skipped. An answer from the box counts as much as one from
        // the server.
        std::vector<int> pages;
        for (const auto& state : recorder->states) {
            if (const auto* loaded = dynamic_cast<const LibraryCoursesSuccess*>(state.get())) {
                pages.push_back(loaded->page);
            }
        }
        return pages;
    }

    QStringList names() const
    {
        QStringList names;
        for (const Course& course : hub()->courses().items()) {
            names << course.displayName;
        }
        return names;
    }

    // Scrolls to the end of what is listed, so the list asks for its next page.
    void scrollToEnd() const
    {
        // The maximum is read at each call, so it is the end of the pages listed so far.
        list()->verticalScrollBar()->setValue(list()->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }

    // Items count courses while the view counts model rows, and rowOfItem() translates between
    // them. The rectangle is in viewport coordinates, so it is out of date once the list scrolls.
    QRect rowRect(int item) const { return list()->visualRect(list()->pagedModel().index(list()->pagedModel().rowOfItem(item))); }
    // The row brought into view first: rows are measured as they come into view.
    QRect shownRowRect(int item) const
    {
        list()->scrollTo(list()->pagedModel().index(list()->pagedModel().rowOfItem(item)));
        QCoreApplication::processEvents();
        return rowRect(item);
    }

    // The order of these members matters: the recorder is built from bed.library, so the bed comes
    // first. Destruction runs the other way, so the window goes before the recorder and the bed
    // they depend on.
    LibraryPagesTestbed bed;
    std::unique_ptr<StateRecorder<LibraryState>> recorder = std::make_unique<StateRecorder<LibraryState>>(*bed.library);
    std::unique_ptr<ThemedWindow> window;
    // Null until open() has run, so hub() and the helpers built on it cannot be used earlier.
    LibraryPage* page = nullptr;
};

// The parameter is the language code, so the one test body covers the texts of both languages.
class EmptyLearningHub : public LearningHub, public ::testing::WithParamInterface<const char*> {};

TEST_P(EmptyLearningHub, ShowsTheSkeletonThenTheEmptyViewInItsLanguage)
{
    const QString language = QString::fromLatin1(GetParam());
    bed.seedCourses(0);
    const auto held = std::make_shared<standin::ReplyGate>();
    // The library's three tabs each ask for their first records at once, in no fixed order.
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/dataset/call_kw"), standin::Delivery::heldBy(held), 3);
    open(900, language);
    // Waits until all three requests sit at the gate, so the hub's own is surely among them and
    // the skeleton can be checked without a race.
    ASSERT_TRUE(waitUntil([&] { return held->waiting() == 3; }));
    EXPECT_NE(qobject_cast<LearningHubSkeleton*>(hub()->list()->placeholder()), nullptr) << "the first page is on its way";

    held->open();
    ASSERT_TRUE(waitUntil([&] { return status() == PagingStatus::noItemsFound; }));
    auto* empty = qobject_cast<VNoContent*>(hub()->list()->placeholder());
    ASSERT_NE(empty, nullptr);
    const bool french = language == u"fr";
    EXPECT_EQ(empty->titleLabel()->text(),
              french ? "Aucun matériel d'apprentissage pour le moment" : "No learning material at the moment");
    EXPECT_EQ(empty->subtitleLabel()->text(), french ? "Nous travaillons très dur pour préparer des documents."
                                                     : "We are working very hard to prepare some materials.");
    const QStringList tabs{page->tabBar()->tabText(0), page->tabBar()->tabText(1), page->tabBar()->tabText(2)};
    EXPECT_EQ(tabs, french ? QStringList({"Centre d'apprentissage", "Modèles", "Directives"})
                           : QStringList({"Learning Hub", "Templates", "Guidelines"}));
}

INSTANTIATE_TEST_SUITE_P(Languages, EmptyLearningHub, ::testing::Values("en", "fr"));

TEST_F(LearningHub, ListsThirtyTwoCoursesInAPageOf25AndOneOf7)
{
    // 32 courses make a full page of 25 and a page of 7; as 7 is less than 25, the second page
    // ends the list.
    bed.seedCourses(32);
    open();
    ASSERT_TRUE(waitUntil([&] { return listed() == 25; }));
    EXPECT_EQ(status(), PagingStatus::ongoing);
    scrollToEnd();
    ASSERT_TRUE(waitUntil([&] { return status() == PagingStatus::completed; }));
    EXPECT_EQ(listed(), 32);
    EXPECT_EQ(names().front(), "Course 1");
    EXPECT_EQ(names().back(), "Course 32");
    // Lets a needless third request show itself before the answers are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(answeredPages(), (std::vector<int>{0, 1})) << "no third request";

    // Above each card: the title section over the first only, a divider's room over every other.
    const int width = rowRect(0).width() - 2 * list()->sideInset();
    // The height the card itself reports for this course and width. The desktop form is right
    // because the window is 900 wide, above the breakpoint of 800.
    const auto cardHeight = [&](int item) {
        return hub()->card().height(hub()->courses().items()[item], width, DeviceType::desktop, window->theme->theme());
    };
    // What is left of the first row once its card is taken away is the title section. Its text
    // height depends on the font, so only a lower bound is checked.
    const int title = shownRowRect(0).height() - cardHeight(0);
    EXPECT_GT(title, LearningHubRows::kTitleGap + 40);
    for (int item = 1; item < 32; ++item) {
        // The room over a later card is one gap above the divider, one below it, and a single
        // pixel for the divider itself.
        EXPECT_EQ(shownRowRect(item).height() - cardHeight(item), 2 * LearningHubRows::kDividerGap + 1) << item;
    }
}

TEST_F(LearningHub, ExactlyAPageOfCoursesEndsAfterAnEmptySecondPage)
{
    // The first page is full, so it cannot show that the catalogue ends there. Page 1 has to be
    // asked, and its empty answer completes the list at 25.
    bed.seedCourses(25);
    open();
    ASSERT_TRUE(waitUntil([&] { return listed() == 25; }));
    scrollToEnd();
    ASSERT_TRUE(waitUntil([&] { return status() == PagingStatus::completed; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(listed(), 25);
    EXPECT_EQ(answeredPages(), (std::vector<int>{0, 1}));
}

TEST_F(LearningHub, F5AsksTheServerOnceForTheFirstPageAndLaterPagesStayReachable)
{
    bed.seedCourses(32);
    open();
    ASSERT_TRUE(waitUntil([&] { return listed() == 25; }));
    // The box answers this page within the hour: only the server knows the new name.
    bed.renameCourse(1, QStringLiteral("Course 1, revised"));
    // A new recorder starts with no states, so the answers counted from here on belong to the
    // refresh and not to the first opening.
    recorder = std::make_unique<StateRecorder<LibraryState>>(*bed.library);

    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return listed() == 25; }));
    EXPECT_EQ(names().front(), "Course 1, revised") << "the refresh reached the server";
    EXPECT_EQ(answeredPages(), (std::vector<int>{0})) << "one request";
    EXPECT_EQ(status(), PagingStatus::ongoing);

    scrollToEnd();
    // After the refresh paging goes on from the new first page: page 1 brings the remaining 7
    // courses, 25 + 7 = 32.
    ASSERT_TRUE(waitUntil([&] { return status() == PagingStatus::completed; }));
    EXPECT_EQ(listed(), 32);
    EXPECT_EQ(answeredPages(), (std::vector<int>{0, 1}));
}

TEST_F(LearningHub, AFailedLaterPageKeepsTheCoursesListed)
{
    bed.seedCourses(32);
    open();
    ASSERT_TRUE(waitUntil([&] { return listed() == 25; }));
    const QStringList before = names();
    // The server goes away only after the first page is listed, so the failure falls on the
    // second.
    bed.standin.stop();
    scrollToEnd();
    ASSERT_TRUE(waitUntil([&] { return status() == PagingStatus::subsequentPageError; }));
    EXPECT_EQ(names(), before);
    EXPECT_EQ(hub()->list()->placeholder(), nullptr) << "the cards stay shown";
    // With cards on show the retry view sits in the footer below them; the placeholder is for a
    // list with nothing to show.
    EXPECT_NE(hub()->list()->footer()->findChild<VTryAgain*>(), nullptr) << "the later page can be asked again";
    bed.standin.start();
}

TEST_F(LearningHub, AFailedFirstPageShowsTheRetryView)
{
    bed.seedCourses(32);
    // Stopped before the page opens, so no course is ever listed and the retry view takes the
    // place of the whole list.
    bed.standin.stop();
    open();
    ASSERT_TRUE(waitUntil([&] { return status() == PagingStatus::firstPageError; }));
    EXPECT_NE(qobject_cast<VTryAgain*>(hub()->list()->placeholder()), nullptr);
    bed.standin.start();
}

TEST_F(LearningHub, OtherTabsAskNoCourseAndTheHubKeepsItsPlace)
{
    bed.seedCourses(32);
    open();
    ASSERT_TRUE(waitUntil([&] { return listed() == 25; }));
    list()->verticalScrollBar()->setValue(300);
    QCoreApplication::processEvents();
    // The bar limits a value to its range, so the real position is read back. It must be above 0,
    // or finding the same position later would prove nothing.
    const int offset = list()->verticalScrollBar()->value();
    ASSERT_GT(offset, 0);
    // Records only what the switching of tabs causes.
    recorder = std::make_unique<StateRecorder<LibraryState>>(*bed.library);

    // The key goes to the list inside the tab, to show that it works from the content and not just
    // from the tab bar.
    QTest::keyClick(list(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(page->tabBar()->currentIndex(), LibraryPage::templatesTab);
    EXPECT_EQ(page->views()->currentIndex(), LibraryPage::templatesTab);
    EXPECT_FALSE(hub()->isVisible());
    // Sent to the view now shown, as the hub's list is hidden at this point.
    QTest::keyClick(page->views()->currentWidget(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(page->views()->currentIndex(), LibraryPage::learningHubTab);
    QTest::keyClick(page, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(page->views()->currentIndex(), LibraryPage::guidelinesTab) << "back from the first goes round to the last";

    // The way back is by mouse this time, at the middle of the tab's own rectangle.
    QTest::mouseClick(page->tabBar(), Qt::LeftButton, {}, page->tabBar()->tabRect(LibraryPage::learningHubTab).center());
    EXPECT_EQ(page->views()->currentIndex(), LibraryPage::learningHubTab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(hub()->isVisible());
    // The same position and the same 25 courses show that the hub was kept while hidden and not
    // filled again.
    EXPECT_EQ(list()->verticalScrollBar()->value(), offset);
    EXPECT_EQ(listed(), 25);
    EXPECT_TRUE(answeredPages().empty()) << recorder->names().join(QLatin1Char(',')).toStdString();
}

TEST_F(LearningHub, TheTabKnowsTheSignedInPerson)
{
    bed.seedCourses(0);
    open();
    ASSERT_TRUE(page->user().has_value());
    EXPECT_EQ(page->user()->id, bed.users->stateAs<AppUserSignedIn>()->user.id);
}

// The card's form follows the window: a row from 800 wide, a card below.
TEST_F(LearningHub, TheCardsFormChangesAt800)
{
    bed.seedCourses(3);
    // The two widths on either side of the breakpoint; a single pixel decides the form.
    for (const auto& [width, form] : {std::pair{799, DeviceType::mobile}, std::pair{800, DeviceType::desktop}}) {
        open(width);
        ASSERT_TRUE(waitUntil([&] { return listed() == 3; })) << width;
        const int cardWidth = rowRect(1).width() - 2 * list()->sideInset();
        const Course& course = hub()->courses().items()[1];
        // The second course is measured because its row has only the divider's room above the
        // card, without the title section. Taking off two gaps and one pixel leaves the card's
        // height, which must equal the height for the expected form.
        EXPECT_EQ(shownRowRect(1).height() - 2 * LearningHubRows::kDividerGap - 1,
                  hub()->card().height(course, cardWidth, form, window->theme->theme()))
            << width;
    }
}

TEST_F(LearningHub, HoveringACardColoursItsNameAndShowsItAsATooltipAfterAMoment)
{
    bed.seedCourses(3);
    open();
    ASSERT_TRUE(waitUntil([&] { return listed() == 3; }));
    const QColor primary = window->theme->theme().colors.primary;
    const QRect row = rowRect(1);
    // The name's first line, right of the picture.
    const QRect name(row.left() + list()->sideInset() + LCourseCard::kPictureWidth + LCourseCard::kPictureGap,
                     row.top() + 2 * LearningHubRows::kDividerGap + 1, 200, 30);
    // Counts pixels of exactly the primary colour, so blended edges of letters are left out.
    // Widget coordinates serve as image coordinates, which holds at a device pixel ratio of 1. The
    // bounds use <= because right() and bottom() of a QRect are its last column and row.
    const auto primaryPixels = [&] {
        const QImage shown = list()->viewport()->grab().toImage();
        int count = 0;
        for (int y = name.top(); y <= name.bottom(); ++y) {
            for (int x = name.left(); x <= name.right(); ++x) {
                count += shown.pixelColor(x, y) == primary ? 1 : 0;
            }
        }
        return count;
    };
    // Puts the pointer on another row first, so the count has a known start whatever primary
    // pixels the area already holds.
    QTest::mouseMove(list()->viewport(), rowRect(0).topLeft() + QPoint(5, 5));
    const int away = primaryPixels();

    QTest::mouseMove(list()->viewport(), name.center());
    EXPECT_EQ(list()->viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(QToolTip::isVisible()) << "not at once";
    EXPECT_GT(primaryPixels(), away + 20) << "the name is drawn in the primary colour";
    ASSERT_TRUE(waitUntil([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), "Course 2");

    // Leaving the card must bring back exactly the count from before, so no colour stays behind.
    QTest::mouseMove(list()->viewport(), rowRect(0).topLeft() + QPoint(5, 5));
    EXPECT_EQ(primaryPixels(), away);
}

} // namespace
} // namespace velmora::test
