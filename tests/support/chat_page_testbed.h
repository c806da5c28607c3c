#pragma once

// The messages tab over the stand-in, wired as start-up wires it (the chat box, repository, use
// cases and ChatBloc, the bus holder, the pictures), the demo person signed in, and the second demo
// person's client to post and type; the tab shown by a router of its own whose "/chat-room" is a
// placeholder, so a test reads where a card led. Its typing lines clear on manual timers, and its
// "now" is the wall clock in a time zone east of UTC.

#include "core/route/app_router.h"
#include "core/services/images/image_loader.h"
#include "dependency_injection/service_locator.h"
#include "features/chat/presentation/pages/chat_page.h"

#include "chat_room_testbed.h"
#include "fakes/recording_toast_presenter.h"

#include <QDateTime>
#include <QPointer>
#include <QTimeZone>

#include <memory>
#include <vector>

namespace velmora::test {

class ChatPageTestbed : public ChatRoomTestbed {
public:
    // The zone the page shows its dates in: nine hours east of UTC.
    static QTimeZone eastOfUtc();

    ChatPageTestbed();
    ~ChatPageTestbed();

    // The tab in the window's column, on its way to its first answer.
    ChatPage* open(QWidget& window);
    // The tab once its first answer is shown (or the empty view, or the retry view).
    ChatPage* openSettled(QWidget& window);

    // The typing timer of the listed channel; null before its first typing notice.
    ManualTimer* typingTimerOf(qint64 channelId) const;

    // Where the router stands.
    RouterState location() const { return router->state(); }

    // A channel of the demo person by name, from the stand-in; 0 when none.
    qint64 channelNamed(const std::string& name);

    std::shared_ptr<ImageLoader> images;
    // The toasts shown, unless the process-wide locator had a presenter already.
    std::shared_ptr<RecordingToastPresenter> toasts = std::make_shared<RecordingToastPresenter>();
    // "Now" of the page: the wall clock unless a test sets it before open().
    std::function<QDateTime()> now;
    ServiceLocator locator;
    std::shared_ptr<AppRouter> router;
    QPointer<ChatPage> page;

private:
    bool ownsLocator_ = false;
};

} // namespace velmora::test
