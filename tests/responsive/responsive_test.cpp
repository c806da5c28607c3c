// The breakpoint and the views that apply it, against real windows resized.

#include "core/responsive/design_scale.h"
#include "core/responsive/device_type.h"
#include "core/responsive/responsive_constraint.h"
#include "core/responsive/responsive_layout.h"
#include "core/responsive/responsive_num.h"
#include "core/responsive/responsive_scroll.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// A shown window of a given width with a column to put views in.
struct Window {
    explicit Window(int width, int height = 600)
    {
        // Without margins the column is as wide as the window, so the widths expected below follow
        // from the window's width alone.
        layout->setContentsMargins(0, 0, 0, 0);
        widget.resize(width, height);
    }

    bool show()
    {
        widget.show();
        return QTest::qWaitForWindowExposed(&widget);
    }

    // Keeps the height and runs the pending events, so that layouts have settled when the caller
    // reads a width on its next line.
    void resize(int width)
    {
        widget.resize(width, widget.height());
        QCoreApplication::processEvents();
    }

    QWidget widget;
    // Declared after widget because its initializer takes that address. The widget owns the
    // layout, and views added to it are deleted with the window.
    QVBoxLayout* layout = new QVBoxLayout(&widget);
};

TEST(DeviceType, AWindowOf800OrMoreIsADesktopWindow)
{
    struct Case {
        qreal width;
        DeviceType type;
    };
    // 799.5 is the telling case: the width is compared as it is, not rounded up to 800 first.
    for (const Case& c : {Case{0, DeviceType::mobile}, Case{799.5, DeviceType::mobile}, Case{800, DeviceType::desktop},
                          Case{900, DeviceType::desktop}, Case{2560, DeviceType::desktop}}) {
        EXPECT_EQ(deviceTypeFor(c.width), c.type) << c.width;
    }
    // This window is never shown; its size is enough for the answer.
    Window narrow(799);
    auto* inside = new QWidget;
    narrow.layout->addWidget(inside);
    EXPECT_FALSE(isDesktopDevice(inside));
    narrow.resize(800);
    EXPECT_TRUE(isDesktopDevice(inside)) << "it reads the window, not the view";
}

TEST(ResponsiveNum, SizesAreLogicalPixelsUnchangedAndADesignUnitIsAWidthOver375)
{
    static_assert(ResponsiveNum::rsp(16) == 16.0);
    EXPECT_EQ(ResponsiveNum::rsp(12.5), 12.5);
    EXPECT_EQ(designUnitFor(375), 1.0);
    EXPECT_EQ(designUnitFor(1500), 4.0);
    Window window(750);
    auto* inside = new QWidget;
    window.layout->addWidget(inside);
    // 750 / 375 makes a unit of 2, so 150 units are 300 pixels; at 1125 the unit is 3 and the same
    // 150 units are 450.
    EXPECT_EQ(designUnits(inside, 150), 300);
    window.resize(1125);
    EXPECT_EQ(designUnits(inside, 150), 450) << "recomputed with the window";
}

TEST(ResponsiveScroll, SidePaddingFollowsTheWindowWidth)
{
    struct Case {
        qreal width;
        std::optional<qreal> maxWidth;
        qreal padding;
    };
    // From a width of 800 the padding is half of what the column leaves over, kept between 16 and
    // 400, with a column of 800 unless a cap is given. A width of 1000 gives (1000 - 800) / 2 =
    // 100, and 1200 with a cap of 500 gives (1200 - 500) / 2 = 350. Below 800 it is 16 whatever
    // the cap.
    for (const Case& c : {
             Case{600, std::nullopt, 16},  // mobile
             Case{799, std::nullopt, 16},  // mobile
             Case{800, std::nullopt, 16},  // raw 0, raised to 16
             Case{832, std::nullopt, 16},  // the column is 800 from here
             Case{1000, std::nullopt, 100},
             Case{1600, std::nullopt, 400},
             Case{2000, std::nullopt, 400}, // raw 600, lowered to 400
             Case{800, 500, 150},
             Case{1200, 500, 350},
             Case{600, 500, 16},            // mobile: the cap plays no part
         }) {
        // In a failure message, -1 stands for a case without a cap.
        EXPECT_EQ(ResponsiveScroll::sidePadding(c.width, c.maxWidth), c.padding)
            << c.width << " " << c.maxWidth.value_or(-1);
    }
}

TEST(ResponsiveScroll, CentresItsColumnAndFollowsAResize)
{
    Window window(1000);
    auto* content = new QLabel(QStringLiteral("content"));
    auto* scroll = new ResponsiveScroll(content);
    window.layout->addWidget(scroll);
    ASSERT_TRUE(window.show());
    EXPECT_EQ(scroll->currentSidePadding(), 100);
    EXPECT_EQ(content->width(), 800);
    EXPECT_EQ(content->mapTo(scroll, QPoint(0, 0)).x(), 100);

    window.resize(700);
    EXPECT_EQ(scroll->currentSidePadding(), 16);
    // 700 is under the breakpoint, so the content gets all of the width but the 16 on each side.
    EXPECT_EQ(content->width(), 700 - 32);

    auto* signIn = new QLabel(QStringLiteral("sign in"));
    auto* capped = new ResponsiveScroll(signIn, 500);
    window.layout->addWidget(capped);
    // Both scrolls now share the column one above the other, so each still has the full width:
    // (1400 - 500) / 2 = 450 for the capped one.
    window.resize(1400);
    EXPECT_EQ(capped->currentSidePadding(), 450);
    EXPECT_EQ(signIn->width(), 500);
}

TEST(ResponsiveLayout, BuildsOnlyTheViewShownAndSwapsWhenTheWindowCrossesTheBreakpoint)
{
    Window window(900);
    int mobileBuilt = 0;
    int desktopBuilt = 0;
    // The builders count their calls, which is how the test tells a view that was kept from one
    // that was built again.
    auto* layout = new ResponsiveLayout(
        [&mobileBuilt] {
            ++mobileBuilt;
            return new QLabel(QStringLiteral("mobile"));
        },
        [&desktopBuilt] {
            ++desktopBuilt;
            return new QLabel(QStringLiteral("desktop"));
        });
    window.layout->addWidget(layout);
    ASSERT_TRUE(window.show());
    EXPECT_EQ(layout->shownType(), DeviceType::desktop);
    EXPECT_EQ(mobileBuilt, 0) << "the view not shown is not built";
    // A QPointer turns null when its widget is destroyed, so the deletion can be checked later
    // without touching a dangling pointer.
    QPointer<QWidget> desktop = layout->shown();

    window.resize(850);
    EXPECT_EQ(desktopBuilt, 1) << "a resize on the same side rebuilds nothing";

    window.resize(700);
    EXPECT_EQ(layout->shownType(), DeviceType::mobile);
    EXPECT_EQ(qobject_cast<QLabel*>(layout->shown())->text(), "mobile");
    EXPECT_EQ(mobileBuilt, 1);
    // processEvents() leaves deletions queued by deleteLater() waiting, so they are carried out
    // here before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(desktop.isNull()) << "the view no longer shown is dropped";

    window.resize(800);
    EXPECT_EQ(layout->shownType(), DeviceType::desktop);
    // Coming back builds a second desktop view, since the first was not kept.
    EXPECT_EQ(desktopBuilt, 2);
}

TEST(ResponsiveLayout, AViewBuiltBeforeItIsPlacedFollowsTheWindowItLandsIn)
{
    auto* layout = new ResponsiveLayout([] { return new QLabel(QStringLiteral("mobile")); },
                                        [] { return new QLabel(QStringLiteral("desktop")); });
    EXPECT_EQ(layout->shown(), nullptr) << "nothing is built before the window is known";
    Window window(1200);
    auto* holder = new QWidget;
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->addWidget(layout);
    // The layout is already inside holder at this point, so it reaches the window through its
    // parent's move and not through one of its own.
    window.layout->addWidget(holder);
    ASSERT_TRUE(window.show());
    EXPECT_EQ(layout->shownType(), DeviceType::desktop);
}

TEST(ResponsiveConstraint, CapsTheWidthAndLeavesNarrowerSpaceAlone)
{
    Window window(1200);
    auto* child = new QLabel(QStringLiteral("capped"));
    auto* constraint = new ResponsiveConstraint(child, 800);
    window.layout->addWidget(constraint);
    ASSERT_TRUE(window.show());
    // Asks for the same width again and lets pending layout work finish before the child is
    // measured.
    window.resize(1200);
    EXPECT_EQ(child->width(), 800);
    EXPECT_EQ(constraint->x(), 0) << "placed as its parent places it: at the start here";

    // The space is now below the cap of 800, so the child takes all 600 of it.
    window.resize(600);
    EXPECT_EQ(child->width(), 600);
}

} // namespace
} // namespace velmora
