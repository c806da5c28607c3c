/*
 * Lays out one conversation and shows what its ChatRoomPageState holds. The state owns the data
 * and the rules; the page passes it user actions and page requests, and each changed() signal
 * leads to render(), which derives the visible widgets from the state anew. Scrolling goes the
 * other way: the rows in view are reported to the state, which decides the date header that
 * render() then shows. The constructor builds the widgets and connects the signals before it
 * starts the state, and the destructor tells the state to leave.
 */
#include "features/chat/presentation/pages/chat_room_page.h"

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/layout/v_layout.h"
#include "core/common/modals/adaptive_sheet.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/utils/notify_user.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_fullscreen_loader.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_try_again.h"
#include "core/error/failure_text.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/chat_bot_configuration.h"
#include "features/chat/presentation/widgets/chat_input.h"
#include "features/chat/presentation/widgets/chat_locked_feature_sheet.h"
#include "features/chat/presentation/widgets/chat_plain_message_row.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace velmora {

namespace {

// Takes the dependencies by reference because the timers are moved out into the state; afterwards
// those fields are empty and the page must not use them. The shared objects are copied, so the
// constructor can go on using the bloc.
ChatRoomPageState::Dependencies stateDependencies(ChatRoomPage::Dependencies& dependencies, const QWidget* page)
{
    return {.chat = dependencies.chat,
            .socket = dependencies.socket,
            .users = dependencies.users,
            .configuration = dependencies.configuration,
            .describeFailure = [page](const Failure& failure) { return failureText(failure, l10n(page)); },
            .typingTimer = std::move(dependencies.typingTimer),
            .stickyHeaderTimer = std::move(dependencies.stickyHeaderTimer),
            .countdownTimer = std::move(dependencies.countdownTimer),
            .clock = dependencies.clock};
}

} // namespace

ChatRoomPage::ChatRoomPage(ChatRoomArguments arguments, Dependencies dependencies, QWidget* parent)
    : QWidget(parent),
      connectivity_(dependencies.connectivity),
      state_(std::make_unique<ChatRoomPageState>(std::move(arguments), stateDependencies(dependencies, this))),
      stack_(new QStackedWidget)
{
    // The real text is set by the keepTranslated() callback further down, as are the error message
    // and the names of the settings button.
    loader_ = new VFullscreenLoader({.message = QStringLiteral(" ")});
    // `layout_` is made later in this constructor. The callback reads it through `this` when Back
    // is pressed, so it finds the finished layout.
    error_ = new VTryAgain({.onRetry = [this] { state_->getChannel(); }, .onBack = [this] { layout_->back(); }},
                           *connectivity_);
    PagingController<Message>& controller = state_->pagingController();
    VLiveRows<Message, ChatPlainMessageRow> rows{
        .make = [] { return new ChatPlainMessageRow; },
        .bind =
            [this](ChatPlainMessageRow& row, const Message& message, int) {
                // The user is read each time a row is bound, not once at construction, so a row
                // bound later sees the user of that moment. With no user, or one without a
                // partner, no message can be matched as the person's own.
                const auto& user = state_->currentUser();
                row.show(message, user && user->partner ? std::optional<qint64>(user->partner->id) : std::nullopt);
            },
        .text =
            [this](const Message& message, int) {
                const auto& user = state_->currentUser();
                const auto own = user && user->partner ? std::optional<qint64>(user->partner->id) : std::nullopt;
                // Gives a row as one plain line, author first, from the same helpers that the row
                // widget offers.
                return ChatPlainMessageRow::authorOf(message, own, l10n(this).chat()) + QStringLiteral(": ")
                       + ChatPlainMessageRow::textOf(message);
            },
    };
    // Reversed, so the start of the paged items, where new messages are inserted, is at the
    // bottom. Older pages are asked for by their key through the state. Pull to refresh is off.
    list_ = new VInfiniteScrolling(controller, std::move(rows),
                                   {.fetchPage = [this](PageFetch fetch) { state_->getMessages(fetch.pageKey); },
                                    .name = &ChatTexts::chatRoomTitle,
                                    .noItemsFoundBuilder =
                                        [] {
                                            auto* empty = new VNoContent({});
                                            keepTranslated(empty, [empty](const AppLocalizations& texts) {
                                                empty->setTitle(texts.chat().chatRoomNoMessages());
                                            });
                                            return empty;
                                        },
                                    .noMoreItemsBuilder = [] { return new QWidget; },
                                    .reverse = true,
                                    .enablePullToRefresh = false,
                                    .showCheckForUpdates = false},
                                   *connectivity_);
    stack_->addWidget(loader_);
    stack_->addWidget(error_);
    stack_->addWidget(list_);

    // A child of the list but in no layout, so that it floats above the rows. Its size and place
    // are therefore set by hand in placeStickyHeader().
    sticky_ = new VSurface({.fill = ThemeColor(&ColorScheme::surfaceContainer),
                            .border = ThemeColor(&ColorScheme::outlineVariant),
                            .radius = 99},
                           list_);
    stickyLabel_ = new VLabel(QString(), textTheme().labelMedium, ThemeColor(&ColorScheme::onSurfaceVariant));
    auto* pill = new QHBoxLayout(sticky_);
    pill->setContentsMargins(int(tokens::spaceMd), int(tokens::spaceXs), int(tokens::spaceMd), int(tokens::spaceXs));
    pill->addWidget(stickyLabel_);
    sticky_->hide();
    // Only a scroll moves the header: the list placing its rows at its start is not one.
    QObject::connect(list_->listView(), &PagedListView::offsetChanged, this, [this](int offset) {
        // The first offset has nothing to compare with and falls back to itself, so it is not a
        // scroll: none, then 120 reports nothing. A later 150 is compared with 120 and reports the
        // rows.
        if (std::exchange(lastOffset_, offset).value_or(offset) != offset) {
            reportRowsInView();
        }
    });

    settings_ = new VIconButton(QStringLiteral("tune"), 24, ThemeColor(&ColorScheme::onSurface), QString());
    settings_->setObjectName(QStringLiteral("chatSettings"));
    settings_->hide();
    QObject::connect(settings_, &QAbstractButton::clicked, this, [this] { showBotConfigurationSheet(); });
    // The composer edits the document owned by the state, so the draft text lives there and not in
    // the widget.
    composer_ = new ChatInput(
        {.chat = dependencies.chat,
         .filePicker = dependencies.filePicker,
         .document = &state_->textDocument(),
         .onAgentSelected =
             [this](const ChatAgent& agent) {
                 // After the picker's own event, while the page is still there.
                 QTimer::singleShot(0, this, [this, agent] { state_->updateAgent(agent); });
             },
         .onSendMessage =
             [this](const QString& message, const std::vector<Attachment>& attachments) {
                 // The state's answer is handed back to the composer as it is.
                 return state_->sendMessage({.message = message, .attachments = attachments});
             }});
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    bodyColumn->addWidget(stack_, 1);
    // The composer sits below the stack rather than inside its list page, so render() has to hide
    // it while the loader or the error shows.
    bodyColumn->addWidget(composer_);
    layout_ = new VLayout(body, {.title = &ChatTexts::chatRoomTitle,
                                   .actions = {settings_},
                                   .alignment = {},
                                   .connectivity = connectivity_});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(layout_);

    keepTranslated(this, [this](const AppLocalizations& texts) {
        loader_->messageLabel()->setText(texts.chat().chatRoomOpening());
        error_->setMessage(texts.chat().chatRoomOpenFailed());
        settings_->setAccessibleName(texts.chat().chatRoomSettings());
        settings_->setToolTip(texts.chat().chatRoomSettings());
    });
    // Connected before the first render() and before start(), so that nothing the state emits
    // while starting is missed.
    QObject::connect(state_.get(), &ChatRoomPageState::changed, this, [this] { render(); });
    QObject::connect(state_.get(), &ChatRoomPageState::upgradeNeeded, this,
                     [this](ChatRoomPageState::LockedFeature feature) { showUpgrade(feature); });
    QObject::connect(state_.get(), &ChatRoomPageState::projectNeeded, this,
                     [this] { [[maybe_unused]] auto shown = showCreateProjectModal(this); });
    QObject::connect(state_.get(), &ChatRoomPageState::sendFailed, this, [this](const Failure& failure) {
        helpers::notifyUser(this, failureText(failure, l10n(this)),
                            {.type = FlushBarType::error, .position = FlushbarPosition::top});
    });
    QObject::connect(state_.get(), &ChatRoomPageState::configFailed, this, [this](const Failure& failure) {
        helpers::notifyUser(this, failureText(failure, l10n(this)), {.type = FlushBarType::error});
    });
    // Draws the state as it stands before anything is requested, so the page has a definite look
    // from the beginning.
    render();
    state_->start();
}

ChatRoomPage::~ChatRoomPage()
{
    // Runs while the state and the page's widgets still exist, since members are destroyed only
    // after this body.
    state_->leave();
}

void ChatRoomPage::setArguments(ChatRoomArguments arguments)
{
    state_->setArguments(std::move(arguments));
}

// Sets every widget from the state, whatever was shown before, so it can be called after any
// change. Failure wins over loading, and the list shows only once there is a channel: a load that
// ended without one keeps the loader.
void ChatRoomPage::render()
{
    QWidget* shown = state_->channelFailed() ? static_cast<QWidget*>(error_)
                   : state_->isChannelLoading() || !state_->channel() ? static_cast<QWidget*>(loader_)
                                                                      : static_cast<QWidget*>(list_);
    stack_->setCurrentWidget(shown);
    // Both are needed: a header asked for without a date to name would be an empty pill.
    const bool header = state_->showStickyHeader() && !state_->stickyDateLabel().isEmpty();
    if (header) {
        // The text goes in before the placing, because the pill's width, and so its centre,
        // depends on it.
        stickyLabel_->setText(state_->stickyDateLabel());
        placeStickyHeader();
    }
    sticky_->setVisible(header);
    // The arguments can name an assistant conversation before the channel has loaded; after that
    // the channel itself can also say so.
    const bool assistant = state_->arguments().isBot || (state_->channel() && state_->channel()->isBot);
    settings_->setVisible(assistant && !state_->isChannelLoading() && !state_->channelFailed() && state_->channel());
    composer_->setVisible(shown == list_);
    // The channel id is 0 until a channel is there. While the assistant is processing, the
    // composer stays visible but disabled.
    composer_->setInputs({.channelId = state_->channel() ? state_->channel()->id : 0,
                          .isBot = assistant,
                          .isEnabled = !state_->isProcessing(),
                          .socketStatus = state_->socketStatus(),
                          .agents = state_->agents(),
                          .selectedAgent = state_->selectedAgent()});
}

ChatBotConfiguration* ChatRoomPage::configurationSheet() const
{
    return configuration_;
}

void ChatRoomPage::showBotConfigurationSheet()
{
    QPointer<ChatRoomPage> page(this);
    // The sheet starts from the configuration of this moment and reports each change through the
    // callback, which applies it to the state.
    auto* sheet = new ChatBotConfiguration(state_->chatConfig(), [page](const ChatConfig& config) {
        // After the event that made the change, and only while the page is there.
        QTimer::singleShot(0, page, [page, config] { page->state_->applyChatConfig(config); });
    });
    // Remembered so that showUpgrade() can find the overlay holding the sheet and close it.
    configuration_ = sheet;
    const ModalSheetOptions options{.isDismissible = true};
    [[maybe_unused]] auto closed = vShowModalBottomSheet(sheet, this, options);
}

// A refused choice of the settings closes them first: the upgrade stands alone.
void ChatRoomPage::showUpgrade(ChatRoomPageState::LockedFeature feature)
{
    if (configuration_) {
        if (PresenterOverlay* overlay = PresenterOverlay::of(configuration_)) {
            overlay->close();
        }
    }
    const ChatTexts& texts = l10n(this).chat();
    // The refused feature picks the name shown in the sheet, and the state's own rule gives the
    // tier that unlocks it, so the page keeps no tier table.
    const QString name = feature == ChatRoomPageState::LockedFeature::agents ? texts.chatFeatureAgents()
                                                                             : texts.chatFeatureReportCustomization();
    [[maybe_unused]] auto shown = showUpgradeBottomSheet(this, {name}, ChatRoomPageState::requiredTier(feature));
}

// Centres the pill near the top of the list: a list 800 wide and a pill 120 wide give x = 340. The
// size is adjusted first because the centre is worked out from it, and raising it keeps it above
// the rows.
void ChatRoomPage::placeStickyHeader()
{
    sticky_->adjustSize();
    sticky_->move((list_->width() - sticky_->width()) / 2, int(tokens::spaceSm));
    sticky_->raise();
}

// Gives the state each visible row with the height of its top in the window. With the viewport 100
// below the window's top, a row at 30 reports 130, and one scrolled to -20 reports 80. The texts
// go along because the state builds the date label from them.
void ChatRoomPage::reportRowsInView()
{
    PagedListView* view = list_->listView();
    std::vector<ChatRoomPageState::RowTop> rows;
    for (const PlacedRow& placed : view->rowsInView()) {
        rows.push_back({placed.item, view->viewport()->mapTo(window(), placed.rect.topLeft()).y()});
    }
    state_->updateStickyHeader(rows, l10n(this).chat());
}

} // namespace velmora
