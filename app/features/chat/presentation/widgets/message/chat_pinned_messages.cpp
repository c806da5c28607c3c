/*
 * Builds the page of one conversation's pinned messages and keeps it in step with the bloc. The
 * constructor puts a loader, an empty panel and a scrolled list into one stack, then draws the
 * messages handed in, so the page has content before an answer arrives. Answers to the
 * conversation's request reach follow(), which updates loading_ and pinned_ and leaves the drawing
 * to showList(). showList() picks the page from those two fields and rebuilds the bubbles through
 * fieldsOf().
 */
#include "features/chat/presentation/widgets/message/chat_pinned_messages.h"

#include "core/common/layout/v_layout.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_fullscreen_loader.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/error/failure_text.h"
#include "core/responsive/responsive_scroll.h"
#include "core/theme/tokens.h"
#include "core/utils/dates.h"
#include "core/utils/notify_user.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "features/chat/utils/chat_helpers.h"
#include "l10n/l10n_helper.h"

#include <QLocale>
#include <QStackedWidget>
#include <QTime>
#include <QVBoxLayout>

namespace velmora {
namespace {

constexpr qreal kIllustrationWidth = 200;

// Missing data counts as not own: without an author, a signed-in user or that user's partner the
// result is false. The author's id is matched with the id of user->partner, not with an id of the
// user itself.
bool isOwn(const Message& message, const std::optional<User>& user)
{
    return message.author && user && user->partner && message.author->id == user->partner->id;
}

// The write date in the machine's local time: the server writes UTC.
QString timeOf(const Message& message)
{
    // A message without a write date gets the current local time in a 12-hour form, so the bubble
    // still has a time to show.
    if (message.writeDate.trimmed().isEmpty()) {
        return QLocale(QLocale::English).toString(QTime::currentTime(), QStringLiteral("hh:mm AP"));
    }
    return helpers::localizeDateTime(message.writeDate, u"hh:mm a");
}

} // namespace

// Members initialise in the order the header declares them. pinned_ copies from arguments_ because
// the parameter has been moved from by then, and column_ needs list_ to exist already, so those
// declarations must keep their order.
ChatPinnedMessages::ChatPinnedMessages(ChatPinnedMessagesArguments arguments, std::shared_ptr<ChatBloc> chat,
                                       ChatMessage::Dependencies bubbles, QWidget* parent)
    : QWidget(parent),
      arguments_(std::move(arguments)),
      chat_(std::move(chat)),
      bubbleDependencies_(std::move(bubbles)),
      pinned_(arguments_.messages),
      stack_(new QStackedWidget),
      loader_(new VFullscreenLoader({.message = l10n(this).chat().chatPinnedLoading()})),
      empty_(new VNoContent({.illustration = new VSvgPicture(QStringLiteral(":/svgs/messages.svg"), kIllustrationWidth)})),
      list_(new QWidget),
      column_(new QVBoxLayout(list_))
{
    column_->setContentsMargins(0, int(tokens::spaceLg), 0, int(tokens::spaceLg));
    column_->setSpacing(0);
    // The order of these three calls fixes the indexes: 0 is the loader, 1 the empty panel and 2
    // the scroll around list_. showList() asks for the list by index 2.
    stack_->addWidget(loader_);
    stack_->addWidget(empty_);
    stack_->addWidget(new ResponsiveScroll(list_, tokens::contentMedium));
    VLayoutOptions options;
    options.title = &ChatTexts::chatPinnedTitle;
    options.backInPresenter = true;
    // The body fills the page: the panel centres itself and the list keeps its own column.
    options.alignment = {};
    layout_ = new VLayout(stack_, std::move(options), this);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(layout_);
    // The empty panel was built without words; its title and subtitle are set here.
    keepTranslated(this, [this](const AppLocalizations& texts) {
        loader_->messageLabel()->setText(texts.chat().chatPinnedLoading());
        empty_->setTitle(texts.chat().chatPinnedEmptyTitle());
        empty_->setSubtitle(texts.chat().chatPinnedEmptySubtitle());
    });
    // Without a request nothing is bound, and the page stays with the messages passed in.
    if (arguments_.request) {
        answers_ = chat_->bindOwn(this, arguments_.request->operationId(),
                                  [this](const std::shared_ptr<const ChatState>& state) { follow(state); });
    }
    showList();
}

ChatPinnedMessages::~ChatPinnedMessages() = default;

ChatMessageFields ChatPinnedMessages::fieldsOf(const Message& message, const ChatPinnedMessagesArguments& arguments,
                                               const QString& serverAddress)
{
    ChatMessageFields fields;
    fields.id = message.id;
    fields.text = message.body.value_or(QString());
    fields.isMe = isOwn(message, arguments.user);
    fields.time = timeOf(message);
    // Only the id -1 makes a bubble pending, while isSent is set whatever the id.
    fields.isPending = message.id == -1;
    fields.isSent = true;
    fields.authorName = message.author ? message.author->name : std::nullopt;
    fields.avatar = ImageSource::network(getChatAvatarUrl(serverAddress, arguments.channel, arguments.user,
                                                          arguments.channel.avatarCacheKey,
                                                          message.author ? &*message.author : nullptr));
    if (message.parentMessage) {
        fields.parentText = message.parentMessage->body.value_or(QString());
        fields.parentAuthorName = message.parentMessage->author ? message.parentMessage->author->name : std::nullopt;
    }
    fields.attachments = message.attachments;
    fields.isEdited = messageEdited(message.body);
    return fields;
}

// The stack's third page is the scroll, not list_ itself, so list_ is returned when neither of the
// other two is current.
QWidget* ChatPinnedMessages::shown() const
{
    return stack_->currentWidget() == loader_ ? static_cast<QWidget*>(loader_)
           : stack_->currentWidget() == empty_ ? static_cast<QWidget*>(empty_)
                                               : list_;
}

// Successes and failures of another channel, and states of any other kind, return early and leave
// the page as it is. A failure clears loading_ but not pinned_, so showList() goes back to the
// messages held before.
void ChatPinnedMessages::follow(const std::shared_ptr<const ChatState>& state)
{
    const qint64 channel = arguments_.channel.id;
    if (const auto* loading = dynamic_cast<const ChatGetPinnedMessagesLoading*>(state.get())) {
        loading_ = loading->channelId == channel;
    } else if (const auto* loaded = dynamic_cast<const ChatGetPinnedMessagesSuccess*>(state.get())) {
        if (loaded->channelId != channel) {
            return;
        }
        loading_ = false;
        pinned_ = loaded->messages;
    } else if (const auto* failed = dynamic_cast<const ChatGetPinnedMessagesFailure*>(state.get())) {
        if (failed->channelId != channel) {
            return;
        }
        loading_ = false;
        helpers::notifyUser(this, failureText(failed->failure, l10n(this)));
    } else {
        return;
    }
    showList();
}

void ChatPinnedMessages::showList()
{
    // Loading is tested before emptiness, so an empty pinned_ shows the loader and not the empty
    // panel while the request runs.
    if (loading_) {
        stack_->setCurrentWidget(loader_);
        return;
    }
    if (pinned_.empty()) {
        stack_->setCurrentWidget(empty_);
        return;
    }
    // takeAt() hands the item to the caller, so the widget and its item are both deleted here. The
    // closing stretch has no widget, and deleting null does nothing. bubbles_ still points at the
    // deleted widgets until it is cleared below.
    while (QLayoutItem* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    bubbles_.clear();
    for (const Message& message : pinned_) {
        auto* bubble = new ChatMessage(bubbleDependencies_, list_);
        bubble->bind(fieldsOf(message, arguments_, bubbleDependencies_.serverAddress));
        column_->addWidget(bubble);
        bubbles_.push_back(bubble);
    }
    // The stretch takes the spare height, so a few bubbles stay together at the top. The next
    // rebuild removes it with them.
    column_->addStretch(1);
    stack_->setCurrentWidget(stack_->widget(2));
}

} // namespace velmora
