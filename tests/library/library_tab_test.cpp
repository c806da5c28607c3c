// The library tab in the running application: reached from the rail, and a course card opening the
// course's detail page with the course itself.

#include "core/common/layout/v_desktop_sidenav.h"
#include "core/common/widgets/paged_list_model.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "features/library/presentation/pages/learning_hub_page.h"
#include "features/library/presentation/pages/library_course_detail_page.h"
#include "features/library/presentation/widgets/l_course_content.h"
#include "features/library/presentation/pages/library_page.h"

#include "running_app.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Signs in to the whole application, clicks through the rail to the library and opens the second
// course card, checking the router's path and the page shown after each click. The steps depend on
// each other: the home page must settle before the rail is used, and the courses must be listed
// before a card can be clicked.
TEST(LibraryTab, IsReachedFromTheRailAndACardOpensItsCourse)
{
    RunningApp app;
    ASSERT_TRUE(app.signIn());
    ASSERT_TRUE(app.waitUntilHomeSettled());
    auto* rail = app.window.findChild<VDesktopSidenav*>();
    ASSERT_NE(rail, nullptr);
    QTest::mouseClick(rail->buttons()[3], Qt::LeftButton);
    auto* page = app.shownPage<LibraryPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(app.router().state().path, "/library");

    LearningHubPage* hub = page->learningHub();
    // The second course is used below, so one listed item would not be enough.
    ASSERT_TRUE(app.waitFor([&] { return hub->courses().itemCount() > 1; }));
    PagedListView* list = hub->list()->listView();
    // A copy is taken before the click, so the comparison at the end does not depend on the hub's
    // list.
    const Course second = hub->courses().items()[1];
    // Item numbers and model rows are separate counts, so item 1 is translated to its row first.
    // The rectangle is in viewport coordinates, which is why the viewport gets the click.
    const QRect row = list->visualRect(list->pagedModel().index(list->pagedModel().rowOfItem(1)));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());

    auto* detail = app.shownPage<LibraryCourseDetailPage>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(app.router().state().path, "/course-details");
    EXPECT_EQ(detail->content()->course().id, second.id);
}

} // namespace
} // namespace velmora::test
