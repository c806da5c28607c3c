/*
 * Checks that notifyUser builds a toast from a message and optional settings and hands it, with
 * its context widget, to the ToastPresenter in the service locator, or logs the message when none
 * is registered. Each test prepares the locator itself, and the fixture only empties it
 * afterwards.
 */
#include "core/utils/notify_user.h"
#include "dependency_injection/service_locator.h"
#include "fakes/recording_toast_presenter.h"
#include "log_capture.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace velmora::helpers {
namespace {

class NotifyUser : public ::testing::Test {
protected:
    void TearDown() override { sl().reset(); }
};

TEST_F(NotifyUser, AnInformationToastAtTheBottomForTwoSeconds)
{
    auto presenter = std::make_shared<test::RecordingToastPresenter>();
    sl().registerSingleton<ToastPresenter>(presenter);
    QWidget page;

    notifyUser(&page, QStringLiteral("Saved"));
    // Leaves the duration out, so the second toast shows that naming some options keeps the
    // default of two seconds for the one not named.
    notifyUser(&page, QStringLiteral("Milestone marked as complete!"),
               {.type = FlushBarType::success, .position = FlushbarPosition::top, .style = FlushbarStyle::floating});

    // Must hold before the two toasts are read by index below.
    ASSERT_EQ(presenter->shown.size(), 2);
    const Toast& first = presenter->shown[0].toast;
    EXPECT_EQ(presenter->shown[0].context, &page);
    EXPECT_EQ(first.message, QStringLiteral("Saved"));
    EXPECT_EQ(first.type, FlushBarType::info);
    EXPECT_EQ(first.position, FlushbarPosition::bottom);
    EXPECT_EQ(first.style, FlushbarStyle::grounded);
    EXPECT_EQ(first.duration, std::chrono::seconds(2));
    const Toast& second = presenter->shown[1].toast;
    EXPECT_EQ(second.type, FlushBarType::success);
    EXPECT_EQ(second.position, FlushbarPosition::top);
    EXPECT_EQ(second.style, FlushbarStyle::floating);
    EXPECT_EQ(second.duration, std::chrono::seconds(2));
}

TEST_F(NotifyUser, WithoutAPresenterTheToastIsLogged)
{
    test::LogCapture log;
    // The context is null as well, so the fallback to the log has to work without a widget.
    notifyUser(nullptr, QStringLiteral("Order not created yet"), {.type = FlushBarType::error});
    EXPECT_TRUE(log.contains(QStringLiteral("Order not created yet")));
}

} // namespace
} // namespace velmora::helpers
