/*
 * Shows a scrollable tab strip, horizontal lists and a collapsible section in a themed test window
 * and drives them with simulated mouse clicks and keys. Each test adds its widgets to the window
 * and calls showReady before it reads sizes, positions or visibility, since these are settled only
 * once the widgets are shown. Animations are not waited for: the tests move their current time to
 * the end, and process events where a widget acts later from the event loop.
 */
#include "core/common/widgets/v_collapsible_section.h"
#include "core/common/widgets/v_horizontal_list_view.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_scrollable_tab.h"
#include "themed_window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Twenty tabs, Category 0 to Category 19, make the strip wider than its viewport; the scroll tests
// need that, or the offset would stay 0 throughout.
QStringList manyTabs()
{
    QStringList tabs;
    for (int i = 0; i < 20; ++i) {
        tabs << QStringLiteral("Category %1").arg(i);
    }
    return tabs;
}

int scrollOffset(VScrollableTab& strip)
{
    return strip.scrollArea()->horizontalScrollBar()->value();
}

// Lets the scroll scheduled after the next frame start, then runs it to its end.
void finishScroll(VScrollableTab& strip)
{
    // The scroll starts from the event loop, so the animation state tells nothing until the events
    // have run. If no scroll was scheduled, nothing is running and the offset stays as it was.
    QCoreApplication::processEvents();
    if (strip.scrollAnimation().state() == QAbstractAnimation::Running) {
        strip.scrollAnimation().setCurrentTime(strip.scrollAnimation().duration());
    }
}

TEST(ScrollableTab, TapReportsTheLabelAndTheOwnerSelects)
{
    test::ThemedWindow window;
    QStringList tapped;
    VScrollableTab* strip = nullptr;
    strip = window.add(new VScrollableTab(manyTabs(), QStringLiteral("Category 0"),
                                          [&](const QString& label) {
                                              // The strip only reports a tap; selecting is left to
                                              // this callback. It captures strip by reference
                                              // because the pointer is still null while the
                                              // constructor runs and is set before the first
                                              // click.
                                              tapped << label;
                                              strip->setSelectedTab(label);
                                          },
                                          &window));
    ASSERT_TRUE(window.showReady());
    QTest::mouseClick(strip->tab(QStringLiteral("Category 2")), Qt::LeftButton);
    EXPECT_EQ(tapped, QStringList{QStringLiteral("Category 2")});
    EXPECT_EQ(strip->selectedTab(), QStringLiteral("Category 2"));
    // The selected tab is tapped again: still reported.
    QTest::mouseClick(strip->tab(QStringLiteral("Category 2")), Qt::LeftButton);
    EXPECT_EQ(tapped.size(), 2);
    // And from the keyboard.
    strip->tab(QStringLiteral("Category 3"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(strip->tab(QStringLiteral("Category 3")), Qt::Key_Return);
    EXPECT_EQ(tapped.back(), QStringLiteral("Category 3"));
}

TEST(ScrollableTab, ScrollsOnlyWhenTheSelectionChangesAndCentresTheTab)
{
    test::ThemedWindow window;
    // Starts with a far tab selected, so that an unwanted scroll on first display would show as an
    // offset above 0.
    auto* strip = window.add(new VScrollableTab(manyTabs(), QStringLiteral("Category 15"), {}, &window));
    ASSERT_TRUE(window.showReady());
    QCoreApplication::processEvents();
    EXPECT_EQ(scrollOffset(*strip), 0); // first display: no scroll toward the far tab

    strip->setSelectedTab(QStringLiteral("Category 9"));
    finishScroll(*strip);
    const QWidget* tab = strip->tab(QStringLiteral("Category 9"));
    const int viewportCentre = strip->scrollArea()->viewport()->width() / 2;
    // Maps the tab's middle into viewport coordinates, where it should lie at half the viewport's
    // width; one pixel is allowed for rounding.
    const int tabCentre = tab->mapTo(strip->scrollArea()->viewport(), QPoint(tab->width() / 2, 0)).x();
    EXPECT_NEAR(tabCentre, viewportCentre, 1);

    // Centred again from where the strip now is, though it sits away from the window's left edge.
    strip->setSelectedTab(QStringLiteral("Category 11"));
    finishScroll(*strip);
    const QWidget* next = strip->tab(QStringLiteral("Category 11"));
    EXPECT_NEAR(next->mapTo(strip->scrollArea()->viewport(), QPoint(next->width() / 2, 0)).x(), viewportCentre, 1);

    // Near the start the offset is clamped to 0; near the end to the largest offset.
    strip->setSelectedTab(QStringLiteral("Category 0"));
    finishScroll(*strip);
    EXPECT_EQ(scrollOffset(*strip), 0);
    strip->setSelectedTab(QStringLiteral("Category 19"));
    finishScroll(*strip);
    EXPECT_EQ(scrollOffset(*strip), strip->scrollArea()->horizontalScrollBar()->maximum());

    // No selection, or a label that is no tab, leaves the strip where it is.
    const int before = scrollOffset(*strip);
    // The strip stands at its largest offset here, so a fall back to the first tab would show as a
    // change.
    strip->setSelectedTab(std::nullopt);
    finishScroll(*strip);
    strip->setSelectedTab(QStringLiteral("Not a tab"));
    finishScroll(*strip);
    EXPECT_EQ(scrollOffset(*strip), before);
}

TEST(HorizontalListView, NoItemsShowsTheHeaderAndAnEmptyRow)
{
    test::ThemedWindow window;
    auto* list = window.add(new VHorizontalListView({.title = QStringLiteral("Courses"),
                                                     .subtitle = QStringLiteral("For you"),
                                                     .itemBuilder = [](int, QWidget* parent) { return new QWidget(parent); },
                                                     .itemCount = 0,
                                                     .height = 120},
                                                    &window));
    ASSERT_TRUE(window.showReady());
    EXPECT_TRUE(list->titleLabel()->isVisible());
    EXPECT_EQ(list->titleLabel()->text(), QStringLiteral("Courses"));
    // The list keeps the given height of 120 although no item gives it one.
    EXPECT_EQ(list->list()->height(), 120);
}

TEST(HorizontalListView, BuildsItsItemsWithSeparatorsAndALoadingSkeleton)
{
    test::ThemedWindow window;
    int built = 0;
    int separators = 0;
    auto* list = window.add(new VHorizontalListView(
        {.title = QStringLiteral("Courses"),
         .itemBuilder = [&](int i, QWidget* parent) {
             ++built;
             auto* item = new QLabel(QStringLiteral("Item %1").arg(i), parent);
             item->setFixedWidth(150);
             return item;
         },
         .separatorBuilder = [&](QWidget* parent) {
             ++separators;
             return new QWidget(parent);
         },
         .itemCount = 8,
         .height = 100},
        &window));
    auto* loading = window.add(new VHorizontalListView({.title = QStringLiteral("Courses"), .isLoading = true}, &window));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(built, 8);
    // Separators stand only between items: 8 items give 7.
    EXPECT_EQ(separators, 7);
    EXPECT_GT(list->list()->horizontalScrollBar()->maximum(), 0); // wider than the window: it scrolls
    EXPECT_TRUE(loading->isLoading());
    // The skeleton covers the whole section, above its views.
    const auto* top = qobject_cast<const QWidget*>(loading->children().last());
    // Qt keeps child widgets in stacking order with the topmost last, so the last child is the one
    // drawn above the others; the cast gives null if it is no widget.
    ASSERT_TRUE(top);
    EXPECT_NE(top, loading->titleLabel());
    EXPECT_TRUE(top->isVisible());
    // geometry is relative to the parent, so equality with the section's rect means full cover
    // with no offset.
    EXPECT_EQ(top->geometry(), loading->rect());
}

TEST(CollapsibleSection, StartsExpandedAndEachTapFlipsIt)
{
    test::ThemedWindow window;
    auto* child = new QLabel(QStringLiteral("Field"));
    auto* section = window.add(new VCollapsibleSection(QStringLiteral("Personal information"), {child}, &window));
    ASSERT_TRUE(window.showReady());
    EXPECT_TRUE(section->isExpanded());
    EXPECT_TRUE(child->isVisible());

    QTest::mouseClick(section->titleRow(), Qt::LeftButton);
    // The state flips at the tap, without waiting for the fold to run.
    EXPECT_FALSE(section->isExpanded());
    section->foldAnimation().setCurrentTime(0); // folding runs backward to its start
    QCoreApplication::processEvents();
    EXPECT_FALSE(section->body()->isVisible());

    section->titleRow()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(section->titleRow(), Qt::Key_Space);
    EXPECT_TRUE(section->isExpanded());
    // Unfolding runs forward, so its end is the full duration, where folding ends at 0.
    section->foldAnimation().setCurrentTime(section->foldAnimation().duration());
    QCoreApplication::processEvents();
    EXPECT_TRUE(section->body()->isVisible());
    EXPECT_TRUE(child->isVisible());
    // Visible is not enough: a body left folded at height 0 would still count as visible.
    EXPECT_GT(section->body()->height(), 0);
}

} // namespace
} // namespace velmora
