// The learning hub's course cards under a real pointer on an X display: resting on a card colours its
// name in the primary colour and, after a moment, shows the name as a tooltip; leaving the card takes
// both away, and the pointer over the cards is the hand.

#include "core/common/widgets/paged_list_model.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "features/library/presentation/pages/learning_hub_page.h"
#include "features/library/presentation/widgets/l_course_card.h"
#include "features/library/presentation/widgets/learning_hub_rows.h"

#include "async.h"
#include "library_pages_testbed.h"
#include "themed_window.h"
#include "x11_input.h"

#include <QToolTip>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

TEST(RealWindowCourseCards, RestingOnACardColoursItsNameThenShowsItAsATooltipAndLeavingTakesThemAway)
{
    LibraryPagesTestbed bed;
    bed.seedCourses(3);
    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(1000, 800)};
    window.column->setContentsMargins(0, 0, 0, 0);
    LibraryPage* page = bed.open(window);
    ASSERT_TRUE(window.showReady());
    LearningHubPage* hub = page->learningHub();
    PagedListView* list = hub->list()->listView();
    ASSERT_TRUE(waitUntil([&] { return hub->courses().itemCount() == 3 && !list->graphicsEffect(); }));

    const auto rowRect = [&](int item) { return list->visualRect(list->pagedModel().index(list->pagedModel().rowOfItem(item))); };
    const QRect row = rowRect(1);
    // The name's first line, right of the picture.
    const QRect name(row.left() + list->sideInset() + LCourseCard::kPictureWidth + LCourseCard::kPictureGap,
                     row.top() + 2 * LearningHubRows::kDividerGap + 1, 200, 30);
    const QColor primary = window.theme->theme().colors.primary;
    const auto primaryPixels = [&] {
        const QImage shown = list->viewport()->grab().toImage();
        int count = 0;
        for (int y = name.top(); y <= name.bottom(); ++y) {
            for (int x = name.left(); x <= name.right(); ++x) {
                count += shown.pixelColor(x, y) == primary ? 1 : 0;
            }
        }
        return count;
    };
    const int resting = primaryPixels();

    X11Input input;
    const QPoint onName = list->viewport()->mapToGlobal(name.center());
    // From a step away, so the pointer moves onto the card.
    input.moveTo(onName + QPoint(4, 4));
    input.moveTo(onName);
    ASSERT_TRUE(waitUntil([&] { return primaryPixels() > resting + 20; })) << "the name takes the primary colour";
    EXPECT_EQ(list->viewport()->cursor().shape(), Qt::PointingHandCursor);
    ASSERT_TRUE(waitUntil([] { return QToolTip::isVisible(); })) << "the name shows as a tooltip";
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Course 2"));

    // Off the list, into the window's top edge above it.
    input.moveTo(window.mapToGlobal(QPoint(window.width() / 2, 2)));
    ASSERT_TRUE(waitUntil([&] { return primaryPixels() == resting; })) << "the name's colour goes with the pointer";
    EXPECT_TRUE(waitUntil([] { return !QToolTip::isVisible(); })) << "and the tooltip";
}

} // namespace
} // namespace velmora::test
