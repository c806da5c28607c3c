// The painted-row list base under a real pointer on an X display: the row under the pointer shows
// the hover layer and only it, the layer follows the pointer from row to row and goes when the
// pointer leaves the list, and a real click activates the row it lands on.

#include "async.h"
#include "numbered_rows.h"
#include "themed_window.h"
#include "x11_input.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::NumberedRows;
using test::ThemedWindow;

TEST(RealWindowRows, TheHoverLayerFollowsThePointerAndARealClickActivatesItsRow)
{
    ThemedWindow window{Brightness::dark, QStringLiteral("en"), QSize(900, 600)};
    auto* rows = window.add(new NumberedRows(6));
    rows->setMinimumHeight(6 * NumberedRows::kRowHeight);
    ASSERT_TRUE(window.showReady());
    test::X11Input input;
    const auto shownAt = [&](int row) {
        return ThemedWindow::pixel(&window, rows->viewport()->mapTo(&window, rows->bareSpotOf(row)));
    };
    const auto global = [&](int row) { return rows->viewport()->mapToGlobal(rows->bareSpotOf(row)); };
    const QColor rest = shownAt(1);
    ASSERT_EQ(shownAt(4), rest);

    input.moveTo(global(1));
    ASSERT_TRUE(test::waitUntil([&] { return shownAt(1) != rest; })) << "the row under the pointer is tinted";
    EXPECT_EQ(shownAt(4), rest);

    input.moveTo(global(4));
    ASSERT_TRUE(test::waitUntil([&] { return shownAt(4) != rest && shownAt(1) == rest; }))
        << "the tint moves with the pointer";

    // Into the window's margin above the list: off every row.
    input.moveTo(window.mapToGlobal(QPoint(window.width() / 2, 4)));
    ASSERT_TRUE(test::waitUntil([&] { return shownAt(4) == rest; })) << "the tint goes with the pointer";

    input.moveTo(global(3));
    ASSERT_TRUE(test::waitUntil([&] { return shownAt(3) != rest; }));
    input.click();
    ASSERT_TRUE(test::waitUntil([&] { return !rows->activated.empty(); }));
    EXPECT_EQ(rows->activated, std::vector<int>{3});
}

} // namespace
} // namespace velmora
