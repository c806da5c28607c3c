/*
 * Builds the conversation tab around one ChatChannelList, which the cards, the paged list and the
 * page share. The list's fetch callback sends a request to the bloc, the answer comes back through
 * follow(), and its channels go into that shared object, whose paging controller feeds the rows.
 * Bus notices go straight to the same object without passing the bloc. The constructor makes the
 * parts in the order they need each other: channels, cards, list, then the subscriptions that
 * touch them.
 */
#include "features/chat/presentation/pages/chat_page.h"

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/layout/v_layout.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/error/failure_text.h"
#include "core/data/update_paging_controller.h"
#include "core/responsive/device_type.h"
#include "core/route/app_router.h"
#include "core/services/research/research_service.h"
#include "core/utils/notify_user.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "features/chat/presentation/widgets/chat_channel_card.h"
#include "features/chat/presentation/widgets/chat_channel_skeleton.h"
#include "features/chat/utils/chat_helpers.h"
#include "l10n/l10n_helper.h"

#include <QTimeZone>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kEmptyPictureWidth = 150;

// A null server and an address lookup that throws both give an empty string, so the page can still
// be built when there is no address for the pictures.
QString baseUrlOf(const std::shared_ptr<ResearchService>& server)
{
    try {
        return server ? server->baseUrl() : QString();
    } catch (...) {
        return {};
    }
}

QDateTime localNow()
{
    return QDateTime::currentDateTime().toTimeZone(QTimeZone::systemTimeZone());
}

QWidget* emptyView()
{
    auto* empty = new VNoContent({.illustration = new VSvgPicture(QStringLiteral(":/svgs/messages.svg"), kEmptyPictureWidth)});
    // The texts are set through the callback, from the table it is handed, rather than being fixed
    // when the widget is made.
    keepTranslated(empty, [empty](const AppLocalizations& texts) {
        empty->setTitle(texts.chat().chatListEmptyTitle());
        empty->setSubtitle(texts.chat().chatListEmptySubtitle());
    });
    return empty;
}

} // namespace

ChatPage::ChatPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), dependencies_(std::move(dependencies)),
      channels_(new ChatChannelList(dependencies_.typingTimers, this))
{
    // The default must be in place before the cards are made, since they are handed this field
    // just below.
    if (!dependencies_.now) {
        dependencies_.now = &localNow;
    }
    cards_ = new ChatChannelCard({.list = channels_,
                                  .images = dependencies_.images,
                                  .serverBaseUrl = baseUrlOf(dependencies_.server),
                                  .now = dependencies_.now},
                                 this);
    // One placeholder channel for all the loading cards.
    const ChatChannel placeholder = getSkeletonChannel();
    // The list drives the loading: it calls fetchPage when it wants rows. The page key is ignored
    // because the channels come as a single page.
    list_ = new VInfiniteScrolling(channels_->controller(),
                                   cards_->rows([this](const ChatChannel& channel) { openChatRoom(channel); }),
                                   {.fetchPage = [this](PageFetch) { getChannels(); },
                                    .onRefresh = [this] { refresh(); },
                                    .name = &ChatTexts::chatListName,
                                    .showSkeleton = true,
                                    .skeletonRowHeight = ChatChannelCard::kHeight,
                                    .firstPageProgressBuilder = [placeholder] { return new ChatChannelSkeleton(placeholder); },
                                    .noItemsFoundBuilder = &emptyView,
                                    .showCheckForUpdates = false},
                                   *dependencies_.connectivity);
    // The list needs the cards' rows to be built, and the cards need the list's viewport, so the
    // viewport is handed over in this second step.
    cards_->setView(list_->listView()->viewport());

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    // On a desktop window the home frame shows the tab's title: the page's own bar has none, and so
    // shows only when there is a way back.
    layout_ = new VLayout(list_,
                          {.title = [this](const AppLocalizations& texts) {
                               return isDesktopDevice(this) ? QString() : texts.chat().chatListTitle();
                           },
                           .alignment = {},
                           .connectivity = dependencies_.connectivity});
    page->addWidget(layout_);

    // Who is typing is kept beside the paged channels, not in them, so a typing change does not
    // alter a row's item and the viewport is told to repaint.
    connect(channels_, &ChatChannelList::typingChanged, this, [this] { list_->listView()->viewport()->update(); });
    dependencies_.users->bind(this, [this](const AppUserCubit::StatePtr& state) {
        // Other user states are passed over, so the last signed-in user stays set. The repaint is
        // for cards already drawn, which may show the person's own messages differently.
        if (const auto* signedIn = dynamic_cast<const AppUserSignedIn*>(state.get())) {
            channels_->setUser(signedIn->user);
            list_->listView()->viewport()->update();
        }
    });
    dependencies_.socket->listenToNotifications(this, [this](const Json& notification) { channels_->apply(notification); });
    dependencies_.chat->listen(this, [this](const std::shared_ptr<const ChatState>& state) { follow(state); });
}

ChatPage::~ChatPage() = default;

void ChatPage::getChannels()
{
    // Set before the event is added, so that even an answer arriving at once would leave the flag
    // false.
    loading_ = true;
    dependencies_.chat->add(std::make_shared<const ChatGetChannels>(false));
}

void ChatPage::refresh()
{
    // The emptied list asks for its page itself, from the cache when it was filled whole.
    loading_ = true;
    // True is the only difference from getChannels(): it makes the request go to the server.
    dependencies_.chat->add(std::make_shared<const ChatGetChannels>(true));
}

// Every answer to a channel request counts, whoever asked: only this page asks.
void ChatPage::follow(const std::shared_ptr<const ChatState>& state)
{
    // A state that is neither a success nor a failure of the channel request matches no cast and
    // changes nothing.
    if (const auto* answer = dynamic_cast<const ChatGetChannelsSuccess*>(state.get())) {
        // Channels already listed are not added again, so the answer to a refresh and the answer
        // to the list's own request may overlap.
        channels_->addChannels(answer->channels);
        loading_ = false;
    } else if (const auto* failed = dynamic_cast<const ChatGetChannelsFailure*>(state.get())) {
        const QString text = failureText(failed->failure, l10n(this));
        helpers::notifyUser(this, text);
        // A list already shown stays; an empty one offers to try again.
        if (channels_->controller().itemCount() == 0) {
            processPagingControllerError(channels_->controller(), text);
        }
    }
}

void ChatPage::openChatRoom(const ChatChannel& channel)
{
    // A page with no router, or a channel without a uuid, makes the click do nothing, since the
    // route cannot be opened without both.
    if (AppRouter* router = AppRouter::of(this); router && channel.uuid) {
        router->push(QStringLiteral("/chat-room"),
                     ArgumentMap{{QStringLiteral("uuid"), *channel.uuid}, {QStringLiteral("force_remote_fetch"), true}});
    }
}

} // namespace velmora
