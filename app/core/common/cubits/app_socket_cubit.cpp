/*
 * Keeps a bus connection open for the signed-in user, turns its frames into states and shows
 * notices for new messages. connect() opens the socket, sends presence and subscription and then
 * listens; a failed or ended connection goes through handleDisconnection() into a retry loop with
 * growing waits. Coroutines can be overtaken while suspended, so they compare what they began
 * with, such as the session, loop or connection, with the members afterwards. Frames pass through
 * handleFrame(), which drops repeats, announces messages and emits the rest.
 */
#include "core/common/cubits/app_socket_cubit.h"

#include "core/common/cubits/app_internet_connection_cubit.h"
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

// A missing message or type, or a type that is not text, gives false, so such a notification is
// passed on in the state without a notice.
bool announces(const Json& notification)
{
    const Json* message = json::find(notification, "message");
    const Json* type = message ? json::find(*message, "type") : nullptr;
    return type && type->is_string()
        && (*type == "discuss.channel/new_message" || *type == "user_notification");
}

} // namespace

// Members are built out of dependencies_, some by moving from it, so dependencies_ must be
// declared ahead of them. After construction it no longer holds the timer or the random source.
AppSocketCubit::AppSocketCubit(Dependencies dependencies, QObject* parent)
    : StateHolder(std::make_shared<const AppSocketInitial>(), parent),
      dependencies_(std::move(dependencies)),
      reconnectTimer_(dependencies_.reconnectTimer ? std::move(dependencies_.reconnectTimer)
                                                   : std::make_unique<PreciseSingleShotTimer>()),
      backoff_(dependencies_.timings.reconnectDelay, dependencies_.timings.longestReconnectDelay,
               std::move(dependencies_.random)),
      channels_([this] { queueSubscription(); })
{
    presenceTimer_.setInterval(dependencies_.timings.presenceInterval);
    connect(&presenceTimer_, &QTimer::timeout, this, [this] { updateUserPresence(); });
    // Runs for as long as the cubit is open, also while offline, when updateUserPresence() simply
    // returns.
    presenceTimer_.start();
    connect(reconnectTimer_.get(), &SingleShotTimer::fired, this, [this] {
        // Cleared before the attempt starts, so a returning network does not take the loop for one
        // still waiting and start a second attempt.
        waiting_ = false;
        reconnectionAttempt(loop_);
    });
    if (const auto& connectivity = dependencies_.connectivity) {
        // The connectivity holder follows the network only while somebody listens to it.
        connectivity->startListening();
        connectivity->listen(this, [this](const AppInternetConnectionCubit::StatePtr& state) {
            if (const auto* status = dynamic_cast<const AppInternetConnectionStatus*>(state.get())) {
                connectivityChanged(status->isConnected);
            }
        });
    }
    loadLastNotifiedId();
}

AppSocketCubit::~AppSocketCubit()
{
    // Balances the constructor's startListening(), since that listening is counted.
    if (dependencies_.connectivity) {
        dependencies_.connectivity->stopListening();
    }
    // Waiters of an attempt under way are released; the attempt itself finds this object gone.
    if (attempt_) {
        attempt_->complete();
    }
    dropConnection();
}

// The connection alone is not enough: connection_ is set while the socket is still opening and the
// state is Connecting. NewMessage counts too, because each emitted frame replaces the Connected
// state.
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
        // A second caller shares the running attempt. The local copy keeps the completion alive
        // after attempt_ is reset; the caller learns the outcome from the state, not from this
        // task.
        const std::shared_ptr<Completion> attempt = attempt_;
        co_await attempt->wait();
        co_return;
    }
    QPointer<AppSocketCubit> self(this);
    const std::shared_ptr<Completion> attempt = std::make_shared<Completion>();
    attempt_ = attempt;
    const quint64 session = session_;
    // Held locally so that the service outlives the cubit if that goes during the wait.
    const std::shared_ptr<ResearchService> research = dependencies_.research;
    // Ends this attempt, unless stop() already took it away.
    const auto finish = [this, attempt] {
        if (attempt_ == attempt) {
            attempt_.reset();
        }
        attempt->complete();
    };
    // False once stop() or close() has run: stop() raises session_, say from 4 to 5, while this
    // attempt still holds 4.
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
            // The cubit did not get to store this connection, so nobody else would close it. The
            // waiters were already released by the destructor, and finish() would touch the
            // destroyed object.
            connection->close();
            co_return;
        }
        if (!current()) {
            connection->close();
            finish();
            co_return;
        }
        // Stored before ready() is awaited, so that stop() or close() can shut a socket that is
        // still opening.
        connection_ = connection;
        co_await connection->ready();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self) {
        co_return;
    }
    // Comes before the checks below, so waiters are released however the attempt ended.
    finish();
    if (!current() || (connection && connection_ != connection)) {
        co_return; // stopped, closed or replaced meanwhile: the attempt ends without a word
    }
    if (failure) {
        // If initialiseConnection() threw, both this pointer and connection_ are null; they still
        // match in handleDisconnection(), and the retry loop starts.
        handleDisconnection(connection.get(), *failure);
        co_return;
    }

    // Online: a reconnection loop has nothing left to do, and the next one starts from the first delay.
    loop_ = 0;
    stopWaiting();
    backoff_.reset();
    qCInfo(lcAppSocket).noquote() << kPrefix + QStringLiteral("✅ Connected to the bus");
    emitNew<AppSocketConnected>();
    // Listeners of the state may have closed, stopped or replaced the connection: each step checks.
    if (!self || connection_ != connection) {
        co_return;
    }
    updateUserPresence();
    sendSubscription();
    // A failed send above may have dropped the connection through handleDisconnection(), so it is
    // checked once more before listening.
    if (connection_ == connection && isOnline()) {
        listenTo(connection);
    }
}

void AppSocketCubit::listenTo(const std::shared_ptr<BusConnection>& connection)
{
    // Serves only for comparison with connection_ and is not read through, so it need not keep the
    // connection alive.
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
    // The server knows nothing of the channels on a new connection; forgetting them makes the next
    // sendSubscription() send the list again.
    subscribed_.reset();
    if (connection_) {
        // The member is emptied before close() runs, so an end reported during the call no longer
        // matches connection_ and starts no reconnection.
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
    // A failed attempt inside the loop also arrives here by way of handleDisconnection(). The loop
    // goes on by itself, since reconnectionAttempt() sets the next wait once connect() returns.
    if (loop_ != 0) {
        return;
    }
    // Each loop gets a fresh number: an attempt left over from loop 3 finds 4 here after a stop
    // and a new start, and gives up.
    loop_ = ++loopsStarted_;
    reconnectionAttempt(loop_);
}

// Makes one attempt of the given loop and, if the bus is still offline afterwards, starts the
// timer whose firing calls this again. The number 0 stands for no loop.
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
    // A successful connect() has set loop_ to 0, so success usually leaves here, as does a stop()
    // during the wait.
    if (!self || loop != loop_) {
        co_return;
    }
    if (closed_ || isOnline()) {
        loop_ = 0;
        co_return;
    }
    waiting_ = true;
    // The waits lengthen from one call to the next until a connection succeeds, the network
    // returns or the bus is stopped, each of which resets the backoff.
    reconnectTimer_->start(backoff_.nextWait());
}

void AppSocketCubit::stopWaiting()
{
    waiting_ = false;
    reconnectTimer_->stop();
}

void AppSocketCubit::connectivityChanged(bool connected)
{
    if (!connected || closed_) {
        return;
    }
    // The refusals so far were the network's: the server gets a fresh start.
    backoff_.reset();
    // Only a pending wait is cut short; an attempt already under way runs on and, if it fails,
    // continues from the first delay.
    if (waiting_) {
        qCInfo(lcAppSocket).noquote() << kPrefix + QStringLiteral("🌐 The network is back: reconnecting now");
        stopWaiting();
        reconnectionAttempt(loop_);
    }
}

// Needs a connection, which the callers ensure by testing isOnline() first. On false the
// connection may already be dropped and a reconnection begun, so callers must not rely on the
// earlier state.
bool AppSocketCubit::sendFrame(const char* eventName, Json data)
{
    // The local copy keeps the object alive while handleDisconnection() empties the member.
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

BusSubscription AppSocketCubit::subscribe(const QStringList& channels)
{
    return channels_.add(channels);
}

void AppSocketCubit::queueSubscription()
{
    // Not from inside the caller: a subscription may go in its holder's destructor, where the
    // states a failed send emits must not reach that holder.
    if (subscriptionQueued_) {
        return;
    }
    // Several changes before the event loop runs again lead to one call, which sends the list as
    // it stands by then.
    subscriptionQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before sending, so a change made by a listener during the send is queued
            // anew.
            subscriptionQueued_ = false;
            sendSubscription();
        },
        Qt::QueuedConnection);
}

void AppSocketCubit::sendSubscription()
{
    const QStringList wanted = channels_.wanted();
    // After a drop subscribed_ holds nothing, which differs even from an empty list, so each new
    // connection gets a subscription frame.
    if (!isOnline() || subscribed_ == wanted) {
        return;
    }
    Json names = Json::array();
    for (const QString& channel : wanted) {
        names.push_back(channel);
    }
    if (sendFrame("subscribe", Json{{"channels", std::move(names)}, {"last", 0}})) {
        // Recorded only after a successful send; a failed one is repeated on the next connection.
        subscribed_ = wanted;
    }
}

void AppSocketCubit::updateUserPresence()
{
    if (!isOnline()) {
        return;
    }
    sendFrame("update_presence", Json{{"inactivity_period", kInactivityPeriod}, {"im_status_ids_by_model", Json::object()}});
}

// States that carry no frame are passed over, so listeners can hand in every state they receive.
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

// Messages of this channel raise no notice while it is set; an empty value, or stop(), lifts that.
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
            // Caught at the end of this method, so a malformed frame is logged and dropped while
            // the connection stays up.
            throw json::ReadError(decoded.error().message.toStdString());
        }
        if (!decoded->is_array()) {
            throw json::ReadError("a bus frame must be a list");
        }
        Json notifications = Json::array();
        for (Json& notification : *decoded) {
            if (delivered_.isNew(notification)) {
                notifications.push_back(std::move(notification));
            }
        }
        // Moving entries out leaves the list's length unchanged, so this still tells the two cases
        // apart: an empty frame is emitted, one made up of repeats is not.
        if (notifications.empty() && !decoded->empty()) {
            qCDebug(lcAppSocket).noquote() << kPrefix + QStringLiteral("A frame of notifications handed out before was left out");
            return;
        }
        const std::optional<qint64> ownPartner = ownPartnerId();
        for (const Json& notification : notifications) {
            if (announces(notification)) {
                announceNewMessages(json::unchanged(notification["message"], "payload"), ownPartner);
            }
        }
        emitNew<AppSocketNewMessage>(std::move(notifications));
    } catch (const std::exception& e) {
        qCWarning(lcAppSocket).noquote() << kPrefix + QStringLiteral("❌ A bus frame was ignored: ")
                                                + QString::fromUtf8(e.what());
    }
}

// Empty when nobody is signed in or the user has no partner record.
std::optional<qint64> AppSocketCubit::ownPartnerId() const
{
    const auto* signedIn = dependencies_.users ? dependencies_.users->stateAs<AppUserSignedIn>() : nullptr;
    if (!signedIn || !signedIn->user.partner) {
        return std::nullopt;
    }
    return signedIn->user.partner->id;
}

// Shows a notice for each message in the payload except the user's own, those of the channel on
// screen and those not newer than the last one announced.
void AppSocketCubit::announceNewMessages(const Json& payload, std::optional<qint64> ownPartner)
{
    json::expectMap(payload, "a message payload");
    const std::optional<qint64> channelId = json::optional<qint64>(payload, "id");
    const Json* data = json::find(payload, "data");
    // The messages lie either under "data" or directly in the payload.
    const Json& store = data && !data->is_null() ? *data : payload;
    const std::shared_ptr<const AppLocalizations> texts = dependencies_.texts ? dependencies_.texts() : nullptr;

    for (const Message& message : parseResponseToMessage(store, {.channelId = channelId})) {
        const std::optional<qint64> authorId = message.author ? std::optional(message.author->id) : std::nullopt;
        if (authorId == ownPartner) {
            continue;
        }
        // The first test matters: two empty optionals compare equal, so without it a payload
        // lacking an id would be skipped whenever no channel is active.
        if (activeChannelId_ && channelId == activeChannelId_) {
            continue;
        }
        // After 120 has been announced, 118 and 120 are passed over and 121 gets a notice.
        if (lastNotifiedId_ && *lastNotifiedId_ >= message.id) {
            continue;
        }
        MessageNotification notification = newMessageNotification(message, channelId, texts ? *texts : l10n());
        dependencies_.pushNotifications->showMessageNotification(std::move(notification));
        // Set at once, because the next message in this loop is compared with it; the save runs on
        // its own and may finish later.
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

// Uses only its own copy of the storage pointer, so it can finish after the cubit is gone. A
// failed save is logged and leaves the value in memory in force.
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
    // Raised before the waiters are released, so an attempt under way already counts as outdated
    // when they run.
    ++session_;
    loop_ = 0;
    stopWaiting();
    backoff_.reset();
    if (attempt_) {
        // With attempt_ emptied here, the old attempt's finish() leaves alone any newer attempt
        // started meanwhile.
        std::exchange(attempt_, nullptr)->complete();
    }
    dropConnection();
    activeChannelId_.reset();
    // The remembered deliveries belong to the ended session; lastNotifiedId_ is kept, so older
    // messages are still not announced again.
    delivered_.clear();
    if (!closed_) {
        qCInfo(lcAppSocket).noquote() << kPrefix + QStringLiteral("⏹️ Bus stopped");
        emitNew<AppSocketInitial>();
    }
}

// Ends the bus for good: closed_ is not cleared again, so later connect() calls return at once,
// whereas after stop() they work. No state is emitted, and an attempt still opening finds closed_
// set and ends itself.
QCoro::Task<> AppSocketCubit::close()
{
    closed_ = true;
    loop_ = 0;
    stopWaiting();
    presenceTimer_.stop();
    dropConnection();
    qCInfo(lcAppSocket).noquote() << kPrefix + QStringLiteral("Bus closed");
    co_return;
}

} // namespace velmora
