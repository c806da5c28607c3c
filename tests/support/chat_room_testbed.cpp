#include "chat_room_testbed.h"

#include "core/common/models/user_model.h"
#include "core/data/box_names.h"
#include "core/network/connection_checker_impl.h"
#include "core/services/research/api/auth_client.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "discuss/discussions.h"
#include "records/record_store.h"

#include <QLayout>

#include <stdexcept>

namespace velmora::test {

using namespace std::chrono_literals;

// Handing in a recording notification service keeps these tests' notifications off D-Bus.
ChatRoomTestbed::ChatRoomTestbed() : BusTestbed(std::make_shared<RecordingDesktopNotifications>())
{
    // Signing in comes first so that the user holder already has its user when the bloc is built
    // over it, and so that the channel lookups have a partner id to search with.
    partnerId = signIn();
    auto opened = await(boxes->openBox(BoxNames::chat, BoxContent::Personal));
    if (!opened) {
        // A constructor has no result to return, and going on would dereference the failed one on
        // the next line.
        throw std::runtime_error("the chat box did not open");
    }
    local = std::make_shared<ChatLocalDataSourceImpl>(*opened);
    repository = std::make_shared<ChatRepositoryImpl>(local, std::make_shared<ChatRemoteDataSourceImpl>(service));
    chat = std::make_shared<ChatBloc>(ChatBloc::UseCases{.getChannels = std::make_shared<GetChannels>(repository),
                                                         .getChannel = std::make_shared<GetChannel>(repository),
                                                         .getMessages = std::make_shared<GetMessages>(repository),
                                                         .sendMessage = std::make_shared<SendMessage>(repository),
                                                         .uploadFile = std::make_shared<UploadFile>(repository),
                                                         .notifyTyping = std::make_shared<NotifyTyping>(repository),
                                                         .getPinnedMessages = std::make_shared<GetPinnedMessages>(repository),
                                                         .getAgents = std::make_shared<GetAgents>(repository),
                                                         .cancelJob = std::make_shared<CancelJob>(repository),
                                                         .getLlms = std::make_shared<GetLlms>(repository),
                                                         .getUsage = std::make_shared<GetUsage>(repository),
                                                         .getChatConfig = std::make_shared<GetChatConfig>(repository),
                                                         .updateChatConfig = std::make_shared<UpdateChatConfig>(repository)},
                                      *users);
    socket = makeCubit();
    configuration = std::make_shared<AppConfigurationCubit>(service);
    connectivity = std::make_shared<AppInternetConnectionCubit>(
        std::make_shared<ConnectionCheckerImpl>(reachability, service, 2s), 50ms);
}

ChatRoomTestbed::~ChatRoomTestbed()
{
    // The closing is awaited here because the services and holders the bus uses are members,
    // destroyed once this body has ended.
    await(socket->close());
    if (other_ && other_->socket) {
        await(other_->socket->close());
    }
}

// The client is made once, and its bus is opened separately: other() followed by other(true) adds
// a connection to the same client, and a later other() leaves that connection open. References
// returned earlier therefore stay valid for the testbed's lifetime.
OtherClient& ChatRoomTestbed::other(bool connectBus)
{
    if (!other_) {
        other_ = std::make_unique<OtherClient>();
        // The configuration and browser are shared, but the storage is the second person's own,
        // which keeps their session apart from the demo person's.
        other_->service = ResearchService::initialise({config, other_->storage, browser});
        const auto& account = standin::unverifiedDemoAccount();
        const Json session = await(other_->service->authClient().login(
            {.login = QString::fromStdString(account.email), .password = Secret(QString::fromStdString(account.password))}));
        const User user = UserModel::fromJson(session);
        // This holder sits on the chat folder's store, while the demo person's sits on the one in
        // `boxesDir`, so the two users are not kept in the same store.
        other_->users = std::make_shared<AppUserCubit>(boxes);
        other_->users->updateUser(user);
        other_->partnerId = user.partner.value().id;
        other_->chat = std::make_shared<ChatRemoteDataSourceImpl>(other_->service);
    }
    if (connectBus && !other_->socket) {
        // Starts from the demo person's dependencies and swaps the three that carry an identity;
        // the push service and the short timings stay shared. Leaving one of the three unswapped
        // would mix the two people in one connection.
        AppSocketCubit::Dependencies dependencies = cubitDependencies();
        dependencies.research = other_->service;
        dependencies.secureStorage = other_->storage;
        dependencies.users = other_->users;
        other_->socket = std::make_unique<AppSocketCubit>(std::move(dependencies));
        await(other_->socket->connect());
    }
    return *other_;
}

qint64 ChatRoomTestbed::postAsOther(qint64 channelId, const QString& text, std::optional<qint64> parentId)
{
    const Json postData{{"body", text.toStdString()},
                        {"message_type", "comment"},
                        {"subtype_xmlid", "mail.mt_comment"},
                        {"parent_id", parentId ? Json(*parentId) : Json(nullptr)},
                        {"attachment_ids", Json::array()}};
    // Each at() throws when its part is absent, so an answer without a message fails the test here
    // rather than yielding an id that belongs to nothing.
    const Json answer = await(other().chat->sendMessage(Json::array(), channelId, Json::object(), postData));
    return answer.at("mail.message").at(0).at("id").get<qint64>();
}

int ChatRoomTestbed::requestsTo(const QString& route) const
{
    // Counts log lines by substring, and the arrow closes the route: "discuss/channel" matches
    // "POST /api/discuss/channel -> " but not "POST /api/discuss/channel/fetch -> ".
    return int(log.lines().filter(QStringLiteral("[Standin] POST /api/") + route + QStringLiteral(" -> ")).size());
}

qint64 ChatRoomTestbed::partnerNamed(const std::string& name)
{
    for (const auto& partner : standin.server().records().all("res.partner")) {
        if (partner["name"] == name) {
            return partner["id"];
        }
    }
    return 0;
}

qint64 ChatRoomTestbed::botChannel()
{
    const auto channel = standin.server().discussions().botChannelOf(partnerId);
    return channel ? channel->at("id").get<qint64>() : 0;
}

qint64 ChatRoomTestbed::directChannelWithOther()
{
    // Asking for the other person's id signs them in on first use, so this lookup can itself add
    // requests to the log.
    const auto channel = standin.server().discussions().directChat(partnerId, other().partnerId);
    return channel ? channel->at("id").get<qint64>() : 0;
}

QString ChatRoomTestbed::uuidOf(qint64 channelId)
{
    const auto channel = standin.server().discussions().channel(channelId);
    return channel ? QString::fromStdString(channel->at("uuid").get<std::string>()) : QString();
}

ChatRoomPage* ChatRoomTestbed::open(QWidget& window, ChatRoomArguments arguments)
{
    auto typing = std::make_unique<ManualTimer>();
    auto sticky = std::make_unique<ManualTimer>();
    auto countdown = std::make_unique<ManualTimer>();
    // The raw pointers must be taken before the timers are moved into the page. As QPointers they
    // turn null once the page destroys its timers, and a second open() points them at the newer
    // page's.
    typingTimer = typing.get();
    stickyHeaderTimer = sticky.get();
    countdownTimer = countdown.get();
    // The window is the page's Qt parent and so owns it; the returned pointer is good no longer
    // than the window.
    auto* page = new ChatRoomPage(std::move(arguments),
                                  {.chat = chat,
                                   .socket = socket,
                                   .users = users,
                                   .configuration = configuration,
                                   .connectivity = connectivity,
                                   .filePicker = filePicker,
                                   .typingTimer = std::move(typing),
                                   .stickyHeaderTimer = std::move(sticky),
                                   .countdownTimer = std::move(countdown),
                                   .clock = clock},
                                  &window);
    if (window.layout()) {
        window.layout()->addWidget(page);
    }
    return page;
}

} // namespace velmora::test
