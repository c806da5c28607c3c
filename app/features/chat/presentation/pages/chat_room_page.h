#pragma once

#include "core/route/route_arguments.h"
#include "features/chat/presentation/pages/chat_room_page_state.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QStackedWidget;

namespace velmora {

class AppInternetConnectionCubit;
class ChatBotConfiguration;
class ChatInput;
class FilePicker;
class VIconButton;
class VFullscreenLoader;
class VInfiniteScrolling;
class VLabel;
class VLayout;
class VSurface;
class VTryAgain;

// The screen of one conversation ("/chat-room"): the loader while the channel is asked for, an error
// view with Retry and Back when it cannot be opened, then the messages through the paged list, newest
// at the bottom, with the day of the rows at the top held over the list while it scrolls; in an
// assistant conversation the report settings in its app bar. All it shows comes from its
// ChatRoomPageState, and the sheets its checks ask for open over it.
class ChatRoomPage final : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<ChatBloc> chat;
        std::shared_ptr<AppSocketCubit> socket;
        std::shared_ptr<AppUserCubit> users;
        std::shared_ptr<AppConfigurationCubit> configuration;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        // The composer's file dialog.
        std::shared_ptr<FilePicker> filePicker;
        // Precise timers and the system clock when none are given.
        std::unique_ptr<SingleShotTimer> typingTimer = nullptr;
        std::unique_ptr<SingleShotTimer> stickyHeaderTimer = nullptr;
        std::unique_ptr<SingleShotTimer> countdownTimer = nullptr;
        std::shared_ptr<const Clock> clock = nullptr;
    };

    ChatRoomPage(ChatRoomArguments arguments, Dependencies dependencies, QWidget* parent = nullptr);
    ~ChatRoomPage() override;

    // The route shows another conversation in this page.
    void setArguments(ChatRoomArguments arguments);

    ChatRoomPageState& state() { return *state_; }
    VLayout* scaffold() const { return layout_; }
    VFullscreenLoader* loader() const { return loader_; }
    VTryAgain* errorView() const { return error_; }
    VInfiniteScrolling* messageList() const { return list_; }
    // The day held over the list; hidden while the header is.
    VSurface* stickyHeader() const { return sticky_; }
    // The composer under the messages, shown once the conversation is open.
    ChatInput* composer() const { return composer_; }
    // The app bar's report settings, shown in an assistant conversation once it is open.
    VIconButton* settingsButton() const { return settings_; }
    // The report settings dialog while it is open.
    ChatBotConfiguration* configurationSheet() const;

    // Opens the report settings with the conversation's configuration; each change is handled after
    // the current event, while the page is still there.
    void showBotConfigurationSheet();

private:
    void render();
    void placeStickyHeader();
    void reportRowsInView();
    void showUpgrade(ChatRoomPageState::LockedFeature feature);

    std::shared_ptr<AppInternetConnectionCubit> connectivity_;
    std::unique_ptr<ChatRoomPageState> state_;
    QStackedWidget* stack_;
    VFullscreenLoader* loader_;
    VTryAgain* error_;
    VInfiniteScrolling* list_;
    VSurface* sticky_;
    VLabel* stickyLabel_;
    VLayout* layout_;
    VIconButton* settings_;
    ChatInput* composer_;
    QPointer<ChatBotConfiguration> configuration_;
    // The list's offset from its start as last reported; none before its first placement.
    std::optional<int> lastOffset_;
};

} // namespace velmora
