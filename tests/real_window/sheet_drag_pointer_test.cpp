// A bottom sheet opened with its drag enabled, under a real pointer on an X display: pressed on its
// text and dragged down, it follows the pointer, settles back when let go early and closes when let go
// past half its height.

#include "core/common/modals/adaptive_sheet.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_label.h"

#include "async.h"
#include "themed_window.h"
#include "x11_input.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ThemedWindow;

TEST(RealWindowSheet, ARealDragDownPastHalfTheSheetClosesIt)
{
    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(700, 800)};
    ASSERT_TRUE(window.showReady());
    auto shown = showAdaptiveBottomSheet(
        [] {
            auto* content = new QWidget;
            auto* column = new QVBoxLayout(content);
            column->addWidget(new VLabel(QStringLiteral("Choose a citation style"), textTheme().bodyLarge));
            column->addSpacing(160);
            return content;
        },
        &window, {.enableDrag = true});
    const QList<PresenterOverlay*> open = PresenterOverlay::openOver(&window);
    ASSERT_EQ(open.size(), 1);
    PresenterOverlay* overlay = open.first();
    overlay->settle();
    QWidget* panel = overlay->panel();
    const QRect rest = panel->geometry();
    const QPoint grip = panel->findChild<VLabel*>()->mapToGlobal(QPoint(20, 8));
    test::X11Input input;

    input.moveTo(grip);
    input.press();
    input.moveTo(grip + QPoint(0, rest.height() / 4));
    ASSERT_TRUE(test::waitUntil([&] { return panel->y() > rest.y(); })) << "the sheet follows the pointer";
    input.release();
    ASSERT_TRUE(test::waitUntil([&] { return panel->geometry() == rest; })) << "let go early: back in place";

    input.moveTo(grip);
    input.press();
    input.moveTo(grip + QPoint(0, rest.height() / 2));
    input.moveTo(grip + QPoint(0, rest.height() * 3 / 4));
    input.release();
    EXPECT_FALSE(test::await(std::move(shown)).has_value()) << "closed without a result";
}

} // namespace
} // namespace velmora
