// The messages tab as a person meets it, over an in-process stand-in: while the channels are on their
// way, for a person without conversations, the demo person's list, and the list while the second
// person types in their direct chat.

#include "page_shots.h"

#include "core/common/widgets/v_infinite_scrolling.h"
#include "features/chat/presentation/pages/chat_page.h"

#include "async.h"
#include "chat_page_testbed.h"
#include "http/reply_gate.h"

#include <stdexcept>

namespace velmora::gallery {
namespace {

void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("chat list shot: ") + what);
    }
}

// The tab over its own stand-in. A channel request held back is let go before the stand-in stops.
struct ChatListBed {
    test::ChatPageTestbed chat;
    std::shared_ptr<standin::ReplyGate> held;

    ~ChatListBed()
    {
        if (held) {
            held->open();
            test::waitUntil([this] { return !chat.page || !chat.page->loading(); });
        }
    }
};

PageShot shot(std::function<void(ChatListBed&, QWidget&)> drive)
{
    return {.stage =
                [drive](QWidget& window) {
                    auto bed = std::make_shared<ChatListBed>();
                    drive(*bed, window);
                    return std::shared_ptr<void>(bed);
                },
            .themes = {Brightness::light, Brightness::dark}};
}

const bool loading = addPageShot(QStringLiteral("chat_list"), QStringLiteral("loading"), shot([](ChatListBed& bed, QWidget& window) {
    bed.held = std::make_shared<standin::ReplyGate>();
    bed.chat.standin.server().routes().deliverNext(QStringLiteral("/api/mail/data"), standin::Delivery::heldBy(bed.held));
    require(bed.chat.open(window) != nullptr, "the tab never opened");
    require(test::waitUntil([&bed] { return bed.chat.page->list()->placeholder() != nullptr; }), "the skeleton never showed");
}));

const bool empty = addPageShot(QStringLiteral("chat_list"), QStringLiteral("empty"), shot([](ChatListBed& bed, QWidget& window) {
    bed.chat.signInNewcomer();
    require(bed.chat.openSettled(window) != nullptr, "the empty view never showed");
}));

const bool filled = addPageShot(QStringLiteral("chat_list"), QStringLiteral("filled"), shot([](ChatListBed& bed, QWidget& window) {
    require(bed.chat.openSettled(window) != nullptr, "the channels never showed");
    require(bed.chat.page->channels().controller().itemCount() > 0, "no channel listed");
}));

const bool typing = addPageShot(QStringLiteral("chat_list"), QStringLiteral("typing"), shot([](ChatListBed& bed, QWidget& window) {
    require(bed.chat.openSettled(window) != nullptr, "the channels never showed");
    const qint64 direct = bed.chat.directChannelWithOther();
    const qint64 circle = bed.chat.channelNamed("Research Methods Circle");
    test::await(bed.chat.other().chat->notifyTyping(direct, true));
    test::await(bed.chat.other().chat->notifyTyping(circle, true));
    require(test::waitUntil([&] {
                return !bed.chat.page->channels().typingIn(direct).empty() && !bed.chat.page->channels().typingIn(circle).empty();
            }),
            "the typing lines never showed");
}));

} // namespace
} // namespace velmora::gallery
