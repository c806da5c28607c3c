#pragma once

// The usage page over the stand-in, wired as start-up wires it (ChatBloc over the chat feature's
// real sources, the bus holder, the signed-in demo person), shown by a router of its own whose
// "/service-subscribe" is a placeholder, so a test reads where the floating button led. Its "now"
// is the wall clock in UTC, the zone the stand-in writes its times in. It sets the person's plan
// and balance as a purchase or the assistant's spending would.

#include "core/route/app_router.h"
#include "dependency_injection/service_locator.h"
#include "features/chat/presentation/pages/chat_usage_page.h"

#include "chat_room_testbed.h"
#include "fakes/recording_toast_presenter.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <string>

namespace velmora::test {

class ChatUsageTestbed : public ChatRoomTestbed {
public:
    ChatUsageTestbed();
    ~ChatUsageTestbed();

    // The page in the window's column, on its way to its first answer.
    ChatUsagePage* open(QWidget& window);
    // The page once its first answer is shown (the content or the empty state).
    ChatUsagePage* openSettled(QWidget& window);

    // Moves the person's active subscription to the plan ("free", "pro", "max" or "premium", a
    // package made for it); none ends every subscription they have.
    void setPlan(const std::optional<std::string>& slug);
    // The balance of the person's active subscription.
    void setBalance(double points);
    // The balance the server holds for the person now.
    double serverBalance();

    // The usage reads the stand-in received so far.
    int usageReads() const { return *usageReads_; }

    RouterState location() const { return router->state(); }

    std::shared_ptr<RecordingToastPresenter> toasts = std::make_shared<RecordingToastPresenter>();
    ServiceLocator locator;
    std::shared_ptr<AppRouter> router;
    QPointer<ChatUsagePage> page;

private:
    std::shared_ptr<int> usageReads_ = std::make_shared<int>(0);
    bool ownsLocator_ = false;
};

} // namespace velmora::test
