// The pinned messages view over the stand-in: the loader while its request runs, the list, the empty
// panel, a failed load that keeps the list, another channel's answer ignored, a pinned answer of the
// assistant drawn as people's HTML without actions, and pinned times in local time.

#include "features/chat/presentation/widgets/message/chat_pinned_messages.h"

#include "core/common/snackbars/toast.h"
#include "core/common/widgets/v_fullscreen_loader.h"
#include "core/common/widgets/v_html_widget.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_no_content.h"
#include "dependency_injection/service_locator.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "discuss/discussions.h"
#include "http/reply_gate.h"

#include "async.h"
#include "chat_room_testbed.h"
#include "in_time_zone.h"
#include "fakes/recording_toast_presenter.h"
#include "themed_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Opens a pinned messages view in a window and checks which of its panels shows while its request
// is held back, answered or failed. open() builds the view with the messages it already holds and,
// if asked, puts the view's request into bed.chat; the answer reaches the view as a state of that
// shared bloc. Tests that load something therefore wait on the view's panel, the bloc's state or a
// recorded toast before they check the result. pinnedOf() gets a list to hold by asking the
// repository directly. The toast presenter stays in the service locator from SetUp to TearDown.
class PinnedMessagesTest : public ::testing::Test {
protected:
    void SetUp() override { sl().registerSingleton<ToastPresenter>(toasts); }
    void TearDown() override { sl().reset(); }

    std::optional<User> user() const
    {
        const auto* signedIn = bed.users->stateAs<AppUserSignedIn>();
        return signedIn ? std::optional<User>(signedIn->user) : std::nullopt;
    }

    // The view of the channel's pinned messages, opened with `held` and its own request sent.
    ChatPinnedMessages* open(qint64 channelId, std::vector<Message> held = {}, bool ask = true)
    {
        ChatPinnedMessagesArguments arguments{.messages = std::move(held), .user = user(), .channel = ChatChannel{.id = channelId}};
        if (ask) {
            arguments.request = std::make_shared<const ChatGetPinnedMessages>(channelId);
        }
        // Taken out before the arguments are moved into the view, so the view and the bloc get the
        // same request object. It is null when nothing is to be asked.
        const auto request = arguments.request;
        auto* view = window.add(new ChatPinnedMessages(std::move(arguments), bed.chat,
                                                       {.serverAddress = bed.service->baseUrl(), .server = bed.service}));
        EXPECT_TRUE(window.showReady());
        // Sent only once the view is on screen, so the view is there for the loading state as well
        // as for the answer.
        if (request) {
            bed.chat->add(request);
        }
        return view;
    }

    std::vector<Message> pinnedOf(qint64 channelId)
    {
        // Goes past the bloc, so bed.chat's state does not change. A failed read is recorded as a
        // test failure and gives an empty list.
        const auto pinned = await(bed.repository->getPinnedMessages(channelId));
        EXPECT_TRUE(pinned.has_value());
        return pinned ? *pinned : std::vector<Message>{};
    }

    ChatRoomTestbed bed;
    std::shared_ptr<RecordingToastPresenter> toasts = std::make_shared<RecordingToastPresenter>();
    // Declared last and so destroyed first, while the bloc and the service that the view was given
    // still exist in the bed.
    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(900, 1200)};
};

TEST_F(PinnedMessagesTest, ShowsTheLoaderThenTheList)
{
    auto gate = std::make_shared<standin::ReplyGate>();
    // The reply has to be held before the request leaves, or the list could replace the loader
    // before the loader is seen.
    bed.standin.server().routes().deliverNext(QStringLiteral("/discuss/channel/pinned_messages"),
                                              standin::Delivery::heldBy(gate), 1);
    ChatPinnedMessages* view = open(bed.botChannel());
    ASSERT_TRUE(waitUntil([&] { return view->shown() == view->loader(); }));
    EXPECT_EQ(view->loader()->messageLabel()->text(), "Fetching pinned messages");
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return view->shown() == view->list(); }));
    ASSERT_EQ(view->bubbles().size(), 2u);
    // A pinned answer of the assistant is drawn as people's HTML, without actions or questions.
    for (ChatMessage* bubble : view->bubbles()) {
        EXPECT_NE(dynamic_cast<VHtmlWidget*>(bubble->textView()), nullptr);
        EXPECT_EQ(bubble->copyButton(), nullptr);
        EXPECT_EQ(bubble->exportButton(), nullptr);
        EXPECT_EQ(bubble->followUps(), nullptr);
        EXPECT_EQ(bubble->retryButton(), nullptr);
        EXPECT_EQ(bubble->sourcesChip(), nullptr);
        EXPECT_NE(bubble->timeLabel(), nullptr);
    }
    const auto own = std::count_if(view->bubbles().begin(), view->bubbles().end(),
                                   [](ChatMessage* bubble) { return bubble->fields().isMe; });
    EXPECT_EQ(own, 1) << "the question is one's own, the answer the assistant's";
}

TEST_F(PinnedMessagesTest, HeldMessagesShowAtOnce)
{
    // Read before the view opens. The view then sends no request, so the list has to show without
    // any waiting.
    const std::vector<Message> held = pinnedOf(bed.botChannel());
    ASSERT_FALSE(held.empty());
    ChatPinnedMessages* view = open(bed.botChannel(), held, false);
    EXPECT_EQ(view->shown(), view->list());
    EXPECT_EQ(view->bubbles().size(), held.size());
}

TEST_F(PinnedMessagesTest, NothingPinnedShowsTheEmptyPanel)
{
    ChatPinnedMessages* view = open(bed.directChannelWithOther());
    // The empty panel also shows when nothing was asked, so the panel proves something only after
    // the answer has arrived.
    ASSERT_TRUE(waitUntil([&] { return bed.chat->stateAs<ChatGetPinnedMessagesSuccess>() != nullptr; }));
    EXPECT_EQ(view->shown(), view->emptyPanel());
    EXPECT_EQ(view->emptyPanel()->titleLabel()->text(), "No Pinned Messages");
    EXPECT_EQ(view->emptyPanel()->subtitleLabel()->text(), "You have not pinned any messages yet.");
}

TEST_F(PinnedMessagesTest, AFailedLoadTellsItAndKeepsTheList)
{
    const std::vector<Message> held = pinnedOf(bed.botChannel());
    // Armed after pinnedOf() has had its answer; set earlier, the failure would hit that read and
    // not the view's request.
    bed.standin.server().routes().failNext("discuss/channel/pinned_messages", 1);
    ChatPinnedMessages* view = open(bed.botChannel(), held);
    // The toast marks the moment the failure was handled; before it, an unchanged list would say
    // nothing.
    ASSERT_TRUE(waitUntil([&] { return !toasts->shown.isEmpty(); }));
    EXPECT_EQ(view->shown(), view->list());
    EXPECT_EQ(view->bubbles().size(), held.size());
}

TEST_F(PinnedMessagesTest, AnotherChannelsAnswerIsIgnored)
{
    ChatPinnedMessages* view = open(bed.directChannelWithOther(), {}, false);
    // The answer carries the assistant channel's pinned messages, so a view that did not compare
    // channels would leave its empty panel.
    bed.chat->add(std::make_shared<const ChatGetPinnedMessages>(bed.botChannel()));
    ASSERT_TRUE(waitUntil([&] { return bed.chat->stateAs<ChatGetPinnedMessagesSuccess>() != nullptr; }));
    EXPECT_EQ(view->shown(), view->emptyPanel());
    EXPECT_TRUE(view->pinnedMessages().empty());
}

TEST_F(PinnedMessagesTest, TimesAreTheServersUtcInLocalTime)
{
    // Kolkata is 5 hours 30 minutes ahead of UTC, so 14:30 becomes 20:00, shown as 08:00 PM. The
    // half hour also catches an offset cut to whole hours.
    InTimeZone zone("Asia/Kolkata");
    Message message;
    message.id = 9;
    message.body = QStringLiteral("<p>Pinned</p>");
    message.writeDate = QStringLiteral("2026-03-05 14:30:00");
    const ChatMessageFields fields =
        ChatPinnedMessages::fieldsOf(message, {.channel = ChatChannel{.id = 1}}, bed.service->baseUrl());
    EXPECT_EQ(fields.time, "08:00 PM");
    EXPECT_TRUE(fields.isSent);
    EXPECT_FALSE(fields.isBot);
    EXPECT_FALSE(fields.isMe) << "without a user nothing is one's own";
}

} // namespace
} // namespace velmora::test
