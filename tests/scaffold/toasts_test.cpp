// Toasts over a window: their colour by kind, their place and stacking, their time on screen
// (durations given by the test), a swipe that sends one away, and the notices of the features.

#include "core/common/snackbars/flushbar_view.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "core/common/widgets/v_label.h"
#include "core/utils/notify_user.h"
#include "dependency_injection/service_locator.h"

#include "async.h"
#include "themed_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

// Puts toasts on a window of 900 by 700 and checks what the stack does with them. A test shows a
// toast with vFlushbar or notifyUser, then reads its geometry at once or waits for it to go. That
// works because SetUp first waits for the window to be ready and then sets the slide to zero,
// before a toast exists. TearDown resets the service locator, which the last test fills with a
// presenter.
class Toasts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.showReady());
        ToastStack::of(&window)->setSlideDuration(0ms);
    }
    void TearDown() override { sl().reset(); }

    std::vector<FlushbarView*> shown() { return ToastStack::of(&window)->shown(); }

    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(900, 700)};
};

TEST_F(Toasts, EachKindHasItsColour)
{
    const AppTheme& theme = appTheme(&window);
    struct Row {
        std::optional<FlushBarType> type;
        QColor background;
    };
    // A toast without a type takes the success colour, while the explicit none takes the info
    // colour, so the two must not be merged. The check goes through toast->type(), which covers
    // how vFlushbar resolves a missing type.
    for (const Row& row : {Row{FlushBarType::warning, theme.custom.warning}, Row{std::nullopt, theme.custom.success},
                           Row{FlushBarType::none, theme.custom.info}, Row{FlushBarType::error, theme.colors.error},
                           Row{FlushBarType::info, theme.custom.info}}) {
        FlushbarView* toast = vFlushbar(&window, QStringLiteral("Saved"), {.type = row.type});
        EXPECT_EQ(flushbarBackground(toast->type(), theme), row.background);
    }
}

TEST_F(Toasts, StackAtTheirEdgeAndCloseUpWhenOneLeaves)
{
    FlushbarView* first = vFlushbar(&window, QStringLiteral("Order placed"), {.duration = 60s});
    FlushbarView* second = vFlushbar(&window, QStringLiteral("Payment pending"), {.duration = 60s});
    FlushbarView* bottom = vFlushbar(&window, QStringLiteral("Copied"),
                                     {.duration = 60s, .flushbarPosition = FlushbarPosition::bottom,
                                      .flushbarStyle = FlushbarStyle::floating});
    EXPECT_EQ(first->y(), 0);
    EXPECT_EQ(first->width(), window.width()) << "grounded toasts span the window";
    EXPECT_EQ(second->y(), first->height());
    // QRect::bottom() is y + height - 1, so a toast flush with the edge of a window 700 high has
    // its bottom at 699. The floating style keeps 16 pixels of margin, which gives 683.
    EXPECT_EQ(bottom->geometry().bottom(), window.height() - 1 - 16);
    EXPECT_LT(bottom->width(), window.width());

    // A vertical swipe sends the first away; the second moves up to the edge.
    QTest::mousePress(first, Qt::LeftButton, {}, QPoint(20, 10));
    // The pointer moves 30 pixels down at the same x. With durations of 60 seconds, it is the
    // swipe and not the timer that removes the toast.
    QTest::mouseMove(first, QPoint(20, 40));
    QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(20, 40));
    ASSERT_TRUE(waitUntil([&] { return shown().size() == 2; }));
    EXPECT_EQ(second->y(), 0);
}

TEST_F(Toasts, LeaveInTheOrderTheirTimeRunsOut)
{
    // QPointer turns null when the toast is deleted, so the test can watch for the end without
    // touching a dead widget.
    const QPointer<FlushbarView> brief = vFlushbar(&window, QStringLiteral("Brief"), {.duration = 50ms});
    const QPointer<FlushbarView> longer = vFlushbar(&window, QStringLiteral("Longer"), {.duration = 400ms});
    const QPointer<FlushbarView> standard = vFlushbar(&window, QStringLiteral("Standard"));
    EXPECT_EQ(shown().size(), 3U);
    ASSERT_TRUE(waitUntil([&] { return brief.isNull(); }));
    EXPECT_FALSE(standard.isNull());
    ASSERT_TRUE(waitUntil([&] { return longer.isNull(); }));
    EXPECT_FALSE(standard.isNull()) << "three seconds by default";
}

TEST_F(Toasts, ThePresenterOfTheFeaturesShowsTheirNoticesAtTheBottomForTwoSeconds)
{
    sl().registerSingleton<ToastPresenter>(std::make_shared<OverlayToastPresenter>());
    auto* page = window.add(new QWidget);
    // This toast starts before the notice, so a notice still there when it has gone has a longer
    // duration than one second.
    const QPointer<FlushbarView> oneSecond = vFlushbar(&window, QStringLiteral("One second"), {.duration = 1s});
    helpers::notifyUser(page, QStringLiteral("Downloaded"));
    ASSERT_EQ(shown().size(), 2U);
    FlushbarView* toast = shown().back();
    EXPECT_EQ(toast->type(), FlushBarType::info);
    EXPECT_EQ(toast->geometry().bottom(), window.height() - 1);
    EXPECT_EQ(toast->messageLabel()->text(), "Downloaded");
    const QPointer<FlushbarView> notice = toast;
    ASSERT_TRUE(waitUntil([&] { return oneSecond.isNull(); }));
    EXPECT_FALSE(notice.isNull()) << "it outlasts a toast of one second";
    ASSERT_TRUE(waitUntil([&] { return notice.isNull(); }));
}

} // namespace
} // namespace velmora::test
