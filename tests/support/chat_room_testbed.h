#pragma once

// The conversation screen over the stand-in, wired as start-up wires it: the chat feature's real
// remote source, box, repository, use cases and ChatBloc, the bus holder, the configuration and
// connectivity holders, the demo person signed in; and the second demo person with a client of their
// own (their own session, bus connection and chat calls), to post and type into a conversation.

#include "core/common/cubits/app_configuration_cubit.h"
#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_socket_cubit.h"
#include "core/data/box_store.h"
#include "features/chat/data/repositories/chat_repository_impl.h"
#include "features/chat/data/source/local/chat_local_data_source_impl.h"
#include "features/chat/data/source/remote/chat_remote_data_source_impl.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "features/chat/presentation/pages/chat_room_page.h"

#include "bus_testbed.h"
#include "fakes/fake_network_reachability.h"
#include "fakes/manual_clock.h"
#include "fakes/manual_timer.h"
#include "fakes/recording_desktop_notifications.h"
#include "fakes/scripted_file_picker.h"
#include "log_capture.h"

#include <QPointer>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace velmora::test {

// Another person's client: their session, their bus connection and their chat calls.
struct OtherClient {
    std::shared_ptr<FakeSecureStore> store = std::make_shared<FakeSecureStore>();
    std::shared_ptr<SecureStorageService> storage = std::make_shared<SecureStorageService>(store);
    std::shared_ptr<ResearchService> service;
    std::shared_ptr<AppUserCubit> users;
    std::shared_ptr<ChatRemoteDataSourceImpl> chat;
    std::unique_ptr<AppSocketCubit> socket;
    qint64 partnerId = 0;
};

class ChatRoomTestbed : public BusTestbed {
public:
    // Signs the demo person in and opens the chat box.
    ChatRoomTestbed();
    ~ChatRoomTestbed();

    // The second demo person's client, signed in (made on first use); `connectBus` opens their bus.
    OtherClient& other(bool connectBus = false);
    // The second person posts into the channel from their client; returns the new message's id.
    qint64 postAsOther(qint64 channelId, const QString& text, std::optional<qint64> parentId = std::nullopt);

    // A partner of the stand-in by name; 0 when none.
    qint64 partnerNamed(const std::string& name);
    // The id and uuid of the demo person's channels, from the stand-in.
    qint64 botChannel();
    qint64 directChannelWithOther();
    QString uuidOf(qint64 channelId);

    // The page in a window of its own, over the testbed's holders; the page's timers are the
    // testbed's manual ones.
    ChatRoomPage* open(QWidget& window, ChatRoomArguments arguments);

    // The requests the stand-in answered on the route ("discuss/channel/fetch"), as its log tells them.
    int requestsTo(const QString& route) const;

    LogCapture log;
    qint64 partnerId = 0;
    QTemporaryDir chatBoxes;
    std::shared_ptr<BoxStore> boxes = std::make_shared<BoxStore>(chatBoxes.path());
    std::shared_ptr<ChatLocalDataSourceImpl> local;
    std::shared_ptr<ChatRepositoryImpl> repository;
    std::shared_ptr<ChatBloc> chat;
    std::shared_ptr<AppSocketCubit> socket;
    std::shared_ptr<AppConfigurationCubit> configuration;
    std::shared_ptr<FakeNetworkReachability> reachability = std::make_shared<FakeNetworkReachability>();
    std::shared_ptr<AppInternetConnectionCubit> connectivity;
    // The person at the composer's file dialog.
    std::shared_ptr<ScriptedFilePicker> filePicker = std::make_shared<ScriptedFilePicker>();
    // The timers of the page opened last.
    QPointer<ManualTimer> typingTimer;
    QPointer<ManualTimer> stickyHeaderTimer;
    QPointer<ManualTimer> countdownTimer;
    // The clock of the pages opened after it is set (temporary ids and days); the system's when none.
    std::shared_ptr<const Clock> clock;

private:
    std::unique_ptr<OtherClient> other_;
};

} // namespace velmora::test
