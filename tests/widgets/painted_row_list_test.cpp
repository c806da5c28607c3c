// The painted-row list base that the downloads list and the paged list stand on: the keys move over
// the painted rows only and activate the current one, a click is a press and a release on one row,
// a press shows on its row until let go, the focus ring shows only for the keyboard, and the rows'
// column is at most 800 wide and 16 in from the sides.

#include "core/common/widgets/painted_row_list.h"

#include "numbered_rows.h"
#include "themed_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::NumberedRows;
using test::ThemedWindow;

class PaintedRowListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rows = window.add(new NumberedRows(6));
        rows->setMinimumHeight(6 * NumberedRows::kRowHeight);
        ASSERT_TRUE(window.showReady());
    }

    // The colour the window shows at a point of the list's viewport.
    QColor shownAt(QPoint at) { return ThemedWindow::pixel(&window, rows->viewport()->mapTo(&window, at)); }

    int current() const { return rows->currentIndex().isValid() ? rows->currentIndex().row() : -1; }

    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(900, 600)};
    NumberedRows* rows = nullptr;
};

struct KeyCase {
    const char* what;
    std::vector<Qt::Key> keys;
    int current;
    std::vector<int> activated;
};

TEST_F(PaintedRowListTest, KeysMoveOverThePaintedRowsOnlyAndActivateTheCurrentOne)
{
    const KeyCase cases[] = {
        {"the focus from the keyboard lands on the first row", {}, 0, {}},
        {"Down passes over the divider", {Qt::Key_Down, Qt::Key_Down}, 3, {}},
        {"Up passes over it back", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 1, {}},
        {"Up on the first row stays", {Qt::Key_Up}, 0, {}},
        {"End goes to the last row, Down stays there", {Qt::Key_End, Qt::Key_Down}, 5, {}},
        {"Home goes back to the first", {Qt::Key_End, Qt::Key_Home}, 0, {}},
        {"Enter and Space activate the current row", {Qt::Key_Down, Qt::Key_Return, Qt::Key_End, Qt::Key_Space}, 5, {1, 5}},
        {"the keypad's Enter too", {Qt::Key_Enter}, 0, {0}},
    };
    for (const KeyCase& c : cases) {
        rows->activated.clear();
        rows->setCurrentIndex({});
        rows->clearFocus();
        rows->setFocus(Qt::TabFocusReason);
        for (const Qt::Key key : c.keys) {
            QTest::keyClick(rows, key);
        }
        EXPECT_EQ(current(), c.current) << c.what;
        EXPECT_EQ(rows->activated, c.activated) << c.what;
    }
}

TEST_F(PaintedRowListTest, AClickIsAPressAndAReleaseOnOnePaintedRow)
{
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->bareSpotOf(4));
    EXPECT_EQ(rows->activated, std::vector<int>{4});
    EXPECT_EQ(current(), 4) << "the clicked row is where the keys go on from";

    QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, rows->bareSpotOf(1));
    QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, rows->bareSpotOf(3));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->contentRect(NumberedRows::kDivider).center());
    QTest::mouseClick(rows->viewport(), Qt::RightButton, {}, rows->bareSpotOf(0));
    EXPECT_EQ(rows->activated, std::vector<int>{4})
        << "a press let go on another row, a click on the divider and a right click activate nothing";
}

TEST_F(PaintedRowListTest, APressShowsOnItsRowUntilLetGo)
{
    const QColor rest = shownAt(rows->bareSpotOf(1));
    ASSERT_EQ(shownAt(rows->bareSpotOf(4)), rest);

    QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, rows->bareSpotOf(1));
    EXPECT_EQ(rows->pressedRow(), 1);
    EXPECT_NE(shownAt(rows->bareSpotOf(1)), rest) << "the pressed row is tinted";
    EXPECT_EQ(shownAt(rows->bareSpotOf(4)), rest) << "the others are not";

    QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, rows->bareSpotOf(1));
    EXPECT_EQ(rows->pressedRow(), -1);
    EXPECT_EQ(shownAt(rows->bareSpotOf(1)), rest);
}

TEST_F(PaintedRowListTest, TheFocusRingShowsOnTheCurrentRowOnlyForTheKeyboard)
{
    const QColor ring = window.theme->theme().components.focusRing;
    // The ring's line runs just inside the row's content; a point on it at the row's middle.
    const auto ringSpot = [this](int row) {
        const QRect content = rows->contentRect(row);
        return QPoint(content.left() + 1, content.center().y());
    };

    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->bareSpotOf(3));
    ASSERT_TRUE(rows->hasFocus());
    EXPECT_FALSE(rows->showsKeyboardFocus());
    EXPECT_NE(shownAt(ringSpot(3)), ring) << "a click shows no ring";

    rows->clearFocus();
    rows->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(rows->showsKeyboardFocus());
    EXPECT_EQ(current(), 3) << "the clicked row stays current";
    EXPECT_EQ(shownAt(ringSpot(3)), ring);
    EXPECT_NE(shownAt(ringSpot(4)), ring) << "only the current row is ringed";
}

TEST(PaintedRowListInsets, TheColumnIsAtMost800WideAndAtLeast16InFromEachSide)
{
    const std::pair<int, int> cases[] = {{1200, 200}, {900, 50}, {832, 16}, {799, 16}, {360, 16}, {20, 10}, {0, 0}};
    for (const auto& [width, inset] : cases) {
        EXPECT_EQ(PaintedRowList::sideInsetFor(width), inset) << width << " wide";
    }
}

} // namespace
} // namespace velmora
