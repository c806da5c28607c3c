#include "core/common/cubits/app_socket_cubit.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/common/cubits/new_message_notification.h"
#include "core/services/push_notification/push_notification_service.h"
#include "core/services/research/bus/bus_connection.h"
#include "core/services/research/bus/parse_response_to_message.h"
#include "core/services/research/bus/socket_client.h"
#include "core/services/research/research_service.h"
#include "core/services/secure_storage/secure_storage_service.h"
#include "core/utils/completion.h"
#include "core/utils/json_reading.h"
#include "l10n/l10n_helper.h"

#include <QPointer>

namespace velmora {

Q_LOGGING_CATEGORY(lcAppSocket, "velmora.bus.app_socket")

namespace {

constexpr auto kPrefix = "[AppSocketCubit] ";

bool announces(const Json& notification)
{
    const Json* message = json::find(notification, "message");
    const Json* type = message ? json::find(*message, "type") : nullptr;
    return type && type->is_string()
        && (*type == "discuss.channel/new_message" || *type == "user_notification");
}

} // namespace

AppSocketCubit::AppSocketCubit(Dependencies dependencies, QObject* parent)
    : StateHolder(std::make_shared<const AppSocketInitial>(), parent), dependencies_(std::move(dependencies))
{
    presenceTimer_.setInterval(dependencies_.timings.presenceInterval);
    connect(&presenceTimer_, &QTimer::timeout, this, [this] { updateUserPresence(); });
    presenceTimer_.start();
    reconnectTimer_.setSingleShot(true);
    // A coarse timer may fire early; the next attempt waits the whole delay.
    reconnectTimer_.setTimerType(Qt::PreciseTimer);
    connect(&reconnectTimer_, &QTimer::timeout, this, [this] { reconnectionAttempt(loop_); });
    loadLastNotifiedId();
}

AppSocketCubit::~AppSocketCubit()
{
    // Waiters of an attempt under way are released; the attempt itself finds this object gone.
    if (attempt_) {
        attempt_->complete();
    }
    dropConnection();
}

bool AppSocketCubit::isOnline() const
{
    return connection_ && (stateAs<AppSocketConnected>() || stateAs<AppSocketNewMessage>());
}

QCoro::Task<> AppSocketCubit::connect()
{
    // The route guard starts the bus on every change of the user at "/home": a live connection is
    // kept, since replacing it would lose the frames pushed while the new one opens.
    if (closed_ || isOnline()) {
        co_return;
    }
    if (attempt_) {
        const std::shared_ptr<Completion> attempt = attempt_;
        co_await attempt->wait();
        co_return;
    }
    QPointer<AppSocketCubit> self(this);
    const std::shared_ptr<Completion> attempt = std::make_shared<Completion>();
    attempt_ = attempt;
    const quint64 session = session_;
    const std::shared_ptr<ResearchService> research = dependencies_.research;
    // Ends this attempt, unless stop() already took it away.
    const auto finish = [this, attempt] {
        if (attempt_ == attempt) {
            attempt_.reset();
        }
        attempt->complete();
    };
    const auto current = [this, session] { return !closed_ && session_ == session; };

    // A connection that ended but was not dropped yet goes first: one socket at a time.
    dropConnection();
    qCInfo(lcAppSocket).noquote() << kPrefix + QStringLiteral("🔌 Connecting to the bus");
    emitNew<AppSocketConnecting>();

    std::shared_ptr<BusConnection> connection;
    std::optional<QString> failure;
    try {
        connection = co_await research->socketClient().initialiseConnection();
        if (!self) {
            connection->close();
            co_return;
        }
        if (!current()) {
            connection->close();
            finish();
            co_return;
        }
        connection_ = connection;
        co_await connection->ready();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self) {
        co_return;
    }
    finish();
    if (!current() || (connection && connection_ != connection)) {
        co_return; // stopped, closed or replaced meanwhile: the attempt ends without a word
    }
    if (failure) {
        handleDisconnection(connection.get(), *failure);
        co_return;
    }

    // Online: a reconnection loop has nothing left to do.
    loop_ = 0;
    reconnectTimer_.stop();
    qCInfo(lcAppSocket).noquote() << kPrefix + QStringLiteral("✅ Connected to the bus");
    emitNew<AppSocketConnected>();
    // Listeners of the state may have closed, stopped or replaced the connection: each step checks.
    if (!self || connection_ != connection) {
        co_return;
    }
    updateUserPresence();
    subscribe();
    if (connection_ == connection && isOnline()) {
        listenTo(connection);
    }
}

void AppSocketCubit::listenTo(const std::shared_ptr<BusConnection>& connection)
{
    const BusConnection* source = connection.get();
    QPointer<AppSocketCubit> self(this);
    connection->listen({
        .onFrame =
            [self](const QString& frame) {
                if (self) {
                    self->handleFrame(frame);
                }
            },
        .onEnd =
            [self, source](const std::optional<QString>& error) {
                if (self) {
                    self->handleDisconnection(source, error.value_or(QStringLiteral("the server ended the connection")));
                }
            },
    });
}

void AppSocketCubit::dropConnection()
{
    if (connection_) {
        std::exchange(connection_, nullptr)->close();
    }
}

void AppSocketCubit::handleDisconnection(const BusConnection* source, const QString& reason)
{
    // A connection that was already replaced or dropped has nothing more to say.
    if (closed_ || source != connection_.get()) {
        return;
    }
    dropConnection();
    qCWarning(lcAppSocket).noquote() << kPrefix + QStringLiteral("⚠️ Disconnected from the bus: ") + reason;
    emitNew<AppSocketDisconnected>();
    startReconnecting();
}

void AppSocketCubit::startReconnecting()
{
    if (loop_ != 0) {
        return;
    }
    loop_ = ++loopsStarted_;
    reconnectionAttempt(loop_);
}

QCoro::Task<> AppSocketCubit::reconnectionAttempt(quint64 loop)
{
    if (loop == 0 || loop != loop_) {
        co_return;
    }
    if (closed_ || isOnline()) {
        loop_ = 0;
        co_return;
    }
    QPointer<AppSocketCubit> self(this);
    if (attempt_) {
        // Somebody else's attempt is under way: its outcome counts for this loop too.
        const std::shared_ptr<Completion> attempt = attempt_;
        co_await attempt->wait();
    } else {
        qCInfo(lcAppSocket).noquote() << kPrefix + QStringLiteral("🔁 Reconnecting to the bus");
        emitNew<AppSocketReconnecting>();
        co_await connect();
    }
    if (!self || loop != loop_) {
        co_return;
    }
    if (closed_ || isOnline()) {
        loop_ = 0;
        co_return;
    }
    reconnectTimer_.start(dependencies_.timings.reconnectDelay);
}

bool AppSocketCubit::sendFrame(const char* eventName, Json data)
{
    const std::shared_ptr<BusConnection> connection = connection_;
    const Json frame{{"event_name", eventName}, {"data", std::move(data)}};
    if (connection->send(QString::fromUtf8(json::toBytes(frame)))) {
        return true;
    }
    // A connection that has ended tells its listener itself, after the frames it still holds.
    if (connection->status() != BusConnection::Status::ended) {
        handleDisconnection(connection.get(),
                            QStringLiteral("the \"%1\" frame could not be sent").arg(QLatin1String(eventName)));
    }
    return false;
}

void AppSocketCubit::subscribe(const QStringList& channels)
{
    if (!isOnline()) {
        return;
    }
    Json names = Json::array();
    for (const QString& channel : channels) {
        names.push_back(channel);
    }
    sendFrame("subscribe", Json{{"channels", std::move(names)}, {"last", 0}});
}

void AppSocketCubit::updateUserPresence()
{
    if (!isOnline()) {
        return;
    }
    sendFrame("update_presence", Json{{"inactivity_period", kInactivityPeriod}, {"im_status_ids_by_model", Json::object()}});
}

void AppSocketCubit::forEachNotification(const StatePtr& state,
                                         const std::function<void(const Json& notification)>& notice)
{
    const auto* frame = dynamic_cast<const AppSocketNewMessage*>(state.get());
    if (!frame || !frame->notifications.is_array()) {
        return;
    }
    for (const Json& notification : frame->notifications) {
        notice(notification);
    }
}

QMetaObject::Connection AppSocketCubit::listenToNotifications(const QObject* context,
                                                              std::function<void(const Json& notification)> notice)
{
    return listen(context, [notice = std::move(notice)](const StatePtr& state) { forEachNotification(state, notice); });
}

void AppSocketCubit::setActiveChannelId(std::optional<qint64> channelId)
{
    activeChannelId_ = channelId;
}

void AppSocketCubit::handleFrame(const QString& frame)
{
    if (closed_) {
        return;
    }
    try {
        Result<Json> decoded = json::parse(frame.toStdString());
        if (!decoded) {
            throw json::ReadError(decoded.error().message.toStdString());
        }
        if (!decoded->is_array()) {
            throw json::ReadError("a bus frame must be a list");
        }
        const std::optional<qint64> ownPartner = ownPartnerId();
        for (const Json& notification : *decoded) {
            if (announces(notification)) {
                announceNewMessages(json::unchanged(notification["message"], "payload"), ownPartner);
            }
        }
        emitNew<AppSocketNewMessage>(std::move(*decoded));
    } catch (const std::exception& e) {
        qCWarning(lcAppSocket).noquote() << kPrefix + QStringLiteral("❌ A bus frame was ignored: ")
                                                + QString::fromUtf8(e.what());
    }
}

std::optional<qint64> AppSocketCubit::ownPartnerId() const
{
    const auto* signedIn = dependencies_.users ? dependencies_.users->stateAs<AppUserSignedIn>() : nullptr;
    if (!signedIn || !signedIn->user.partner) {
        return std::nullopt;
    }
    return signedIn->user.partner->id;
}

void AppSocketCubit::announceNewMessages(const Json& payload, std::optional<qint64> ownPartner)
{
    json::expectMap(payload, "a message payload");
    const std::optional<qint64> channelId = json::optional<qint64>(payload, "id");
    const Json* data = json::find(payload, "data");
    const Json& store = data && !data->is_null() ? *data : payload;
    const std::shared_ptr<const AppLocalizations> texts = dependencies_.texts ? dependencies_.texts() : nullptr;

    for (const Message& message : parseResponseToMessage(store, {.channelId = channelId})) {
        const std::optional<qint64> authorId = message.author ? std::optional(message.author->id) : std::nullopt;
        if (authorId == ownPartner) {
            continue;
        }
        if (activeChannelId_ && channelId == activeChannelId_) {
            continue;
        }
        if (lastNotifiedId_ && *lastNotifiedId_ >= message.id) {
            continue;
        }
        MessageNotification notification = newMessageNotification(message, channelId, texts ? *texts : l10n());
        dependencies_.pushNotifications->showMessageNotification(std::move(notification));
        lastNotifiedId_ = message.id;
        saveLastNotifiedId(message.id);
    }
}

QCoro::Task<> AppSocketCubit::loadLastNotifiedId()
{
    QPointer<AppSocketCubit> self(this);
    const std::shared_ptr<SecureStorageService> storage = dependencies_.secureStorage;
    try {
        const std::optional<qint64> stored = co_await storage->getLastMessageId();
        // A message announced while the store was being read is newer than what it held.
        if (self && stored && (!lastNotifiedId_ || *stored > *lastNotifiedId_)) {
            lastNotifiedId_ = stored;
        }
    } catch (const std::exception& e) {
        qCWarning(lcAppSocket).noquote() << kPrefix + QStringLiteral("⚠️ The last announced message is unknown: ")
                                                + QString::fromUtf8(e.what());
    }
}

QCoro::Task<> AppSocketCubit::saveLastNotifiedId(qint64 id)
{
    const std::shared_ptr<SecureStorageService> storage = dependencies_.secureStorage;
    try {
        co_await storage->saveLastMessageId(id);
    } catch (const std::exception& e) {
        qCWarning(lcAppSocket).noquote() << kPrefix + QStringLiteral("⚠️ The last announced message was not saved: ")
                                                + QString::fromUtf8(e.what());
    }
}

void AppSocketCubit::stop()
{
    ++session_;
    loop_ = 0;
    reconnectTimer_.stop();
    if (attempt_) {
        std::exchange(attempt_, nullptr)->complete();
    }
    dropConnection();
    activeChannelId_.reset();
    if (!closed_) {
        qCInfo(lcAppSocket).noquote() << kPrefix + QStringLiteral("⏹️ Bus stopped");
        emitNew<AppSocketInitial>();
    }
}

QCoro::Task<> AppSocketCubit::close()
{
    closed_ = true;
    loop_ = 0;
    reconnectTimer_.stop();
    presenceTimer_.stop();
    dropConnection();
    qCInfo(lcAppSocket).noquote() << kPrefix + QStringLiteral("Bus closed");
    co_return;
}

} // namespace velmora
