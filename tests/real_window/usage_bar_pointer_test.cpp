// The usage page's floating button under a real pointer on an X display: the pointer over the
// button hovers it and a click opens the purchase on the next plan, while beside the button's card
// the pointer reaches the content under the strip it floats in.

#include "core/route/route_arguments.h"
#include "core/responsive/responsive_scroll.h"
#include "features/chat/presentation/pages/chat_usage_page.h"
#include "features/chat/presentation/widgets/chat_plan_button.h"
#include "features/chat/presentation/widgets/chat_usage_content.h"

#include "async.h"
#include "chat_usage_testbed.h"
#include "themed_window.h"
#include "x11_input.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

TEST(RealWindowUsageBar, TheButtonTakesThePointerAndTheContentBesideItStillDoes)
{
    ChatUsageTestbed bed;
    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(900, 700)};
    window.column->setContentsMargins(0, 0, 0, 0);
    ChatUsagePage* page = bed.openSettled(window);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(window.showReady());
    ChatPlanButton* button = page->actionButton();
    ASSERT_TRUE(waitUntil([&] { return button->isVisible() && button->width() > 0; }));

    X11Input input;
    // Beside the card, in the strip's margin: the content's column under it, not the strip.
    QWidget* strip = page->actionBar();
    const QPoint beside = strip->mapToGlobal(QPoint(4, strip->height() / 2));
    input.moveTo(beside);
    QWidget* under = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (under = QApplication::widgetAt(beside)) != nullptr && under->underMouse(); }));
    EXPECT_FALSE(strip->isAncestorOf(under) || under == strip) << "the strip beside the card took the pointer";
    EXPECT_TRUE(page->scroll()->isAncestorOf(under)) << "under the pointer: " << under->metaObject()->className();

    const QPoint onButton = button->mapToGlobal(button->rect().center());
    input.moveTo(onButton + QPoint(4, 4));
    input.moveTo(onButton);
    ASSERT_TRUE(waitUntil([&] { return button->underMouse(); })) << "the button never took the pointer";
    input.click();
    ASSERT_TRUE(waitUntil([&] { return bed.location().path == u"/service-subscribe"; }));
    EXPECT_EQ(ServiceSubscribeArguments::read(bed.location()).slug, QStringLiteral("max"));
}

} // namespace
} // namespace velmora::test
