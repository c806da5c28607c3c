// The home shell with the keyboard and a screen reader: the rail tells which tab is current, the
// narrow drawer opens and closes by keys, keeps Tab inside while open and gives the focus back.

#include "core/common/layout/v_desktop_sidenav.h"
#include "core/common/layout/v_sidenav.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/common/widgets/v_user_avatar.h"
#include "core/route/navigator.h"
#include "features/home/presentation/pages/home_page.h"
#include "features/home/presentation/widgets/home_bottom_navigation.h"

#include "home_bed.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::HomeBed;

// Drives the shell by key presses and reads what Qt's accessibility interface reports for its
// widgets. One test compares the selected state of items in the wide rail and in the narrow bottom
// bar. The other follows the focus from the avatar's button into the drawer, round inside it and
// back, so its steps depend on each other and must stay in order.
QAccessible::State stateOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->state();
}

TEST(HomeShellKeyboard, TheRailAndTheBottomBarTellTheirSelectedItem)
{
    {
        // The inner block ends the wide shell before the narrow one is built, so the two never
        // exist together.
        HomeBed wide(QSize(1200, 800));
        ASSERT_TRUE(wide.show());
        wide.router->go(QStringLiteral("/library"));
        // The rail may be missing while the shell is rebuilt, hence the null check before its
        // index is read. Index 3 is the library.
        ASSERT_TRUE(test::waitUntil(
            [&] { return wide.find<VDesktopSidenav>() && wide.find<VDesktopSidenav>()->selectedIndex() == 3; }));
        const std::vector<QAbstractButton*> items = wide.find<VDesktopSidenav>()->buttons();
        EXPECT_EQ(QAccessible::queryAccessibleInterface(items[3])->role(), QAccessible::PageTab);
        EXPECT_TRUE(stateOf(items[3]).selected);
        EXPECT_FALSE(stateOf(items[0]).selected);
    }
    HomeBed narrow(QSize(700, 900));
    ASSERT_TRUE(narrow.show());
    HomeBottomNavigation* bar = narrow.find<HomePage>()->bottomNavigation();
    EXPECT_TRUE(stateOf(bar->destination(0)).selected);
    EXPECT_FALSE(stateOf(bar->destination(1)).selected);
}

TEST(HomeShellKeyboard, TheDrawerOpensAndClosesByKeysKeepsTabInsideAndGivesTheFocusBack)
{
    HomeBed bed(QSize(700, 900));
    ASSERT_TRUE(bed.show());
    // The avatar stands on its button, the control Tab reaches.
    QWidget* avatar = bed.find<HomePage>()->avatar()->parentWidget();
    // The button must hold the focus before the drawer opens, because the last check expects the
    // focus to return to it.
    avatar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(avatar, Qt::Key_Return);
    VSidenav* drawer = nullptr;
    // The condition also stores what it finds, so drawer points to the visible drawer once the
    // wait succeeds.
    ASSERT_TRUE(test::waitUntil([&] { return (drawer = bed.find<VSidenav>()) != nullptr && drawer->isVisible(); }));
    PresenterOverlay* overlay = PresenterOverlay::of(drawer);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(overlay)->role(), QAccessible::Dialog);
    // isAncestorOf is false for null, so this also stops the test when nothing has the focus,
    // before a key is sent to a null widget.
    ASSERT_TRUE(overlay->isAncestorOf(QApplication::focusWidget()))
        << "the keyboard moves into the drawer, not to "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");

    // Forty presses pass the last control and start again at the first, provided the drawer has
    // fewer than forty stops. That wrap is where the focus could slip out to the page behind.
    for (int press = 0; press < 40; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(overlay->isAncestorOf(QApplication::focusWidget())) << "Tab stays in the drawer, press " << press;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(overlay->isAncestorOf(QApplication::focusWidget()));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // A drawer that is gone and one that is merely hidden both count as closed.
    ASSERT_TRUE(test::waitUntil([&] { return !bed.find<VSidenav>() || !bed.find<VSidenav>()->isVisible(); }));
    EXPECT_EQ(QApplication::focusWidget(), avatar) << "the focus goes back to the control that opened it";
}

} // namespace
} // namespace velmora
