#pragma once

#include "core/common/cubits/app_socket_state.h"
#include "core/services/research/bus/bus_channels.h"
#include "core/services/research/bus/delivered_notifications.h"
#include "core/services/research/bus/reconnect_backoff.h"
#include "core/state/state_holder.h"
#include "core/utils/single_shot_timer.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcAppSocket)

class AppInternetConnectionCubit;
class AppLocalizations;
class AppUserCubit;
class BusConnection;
class Completion;
class PushNotificationService;
class ResearchService;
class SecureStorageService;

// The application's one connection to the server bus. It keeps the connection up (one reconnection
// loop), sends the channels the application wants on every connection, keeps the user's presence
// (every 120 s), turns every incoming frame into one AppSocketNewMessage state and announces on the
// desktop each new message that the user did not write, is not reading and was not told of before.
//
// States: Initial -> Connecting -> Connected -> NewMessage... -> Disconnected -> Reconnecting ->
// Connecting -> Connected, or Disconnected and after a wait Reconnecting again, until connected.
// After close() nothing is emitted or reconnected any more; after stop() (sign-out) the holder is
// back in Initial and connect() works again for the next user.
//
// Reconnection: the first attempt after a drop starts at once; after each failed one the loop waits
// (ReconnectBackoff: 5 s spread by ±20 %, doubling up to 60 s while the server keeps refusing, back
// to 5 s once a connection came up). When the connectivity holder says the network is back, a
// waiting loop attempts at once and starts again from 5 s.
//
// A notification the server sends again (the same id and message) is not handed out a second
// time, neither to the listeners of the states nor to the desktop.
//
// One connection at a time: a connect() while a connection is being opened joins that attempt, and a
// connect() while connected does nothing, so sockets and subscriptions never pile up and no frame is
// lost to a swap.
class AppSocketCubit : public Cubit<AppSocketState> {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kPresenceInterval{120};
    static constexpr std::chrono::seconds kReconnectDelay{5};
    static constexpr std::chrono::seconds kLongestReconnectDelay{60};
    // What the server expects in every presence frame.
    static constexpr int kInactivityPeriod = 163922;

    struct Timings {
        std::chrono::milliseconds presenceInterval = kPresenceInterval;
        // The period of the reconnection loop's first wait, and the most a wait may last.
        std::chrono::milliseconds reconnectDelay = kReconnectDelay;
        std::chrono::milliseconds longestReconnectDelay = kLongestReconnectDelay;
    };

    struct Dependencies {
        std::shared_ptr<ResearchService> research;
        std::shared_ptr<SecureStorageService> secureStorage;
        std::shared_ptr<PushNotificationService> pushNotifications;
        // The signed-in user, whose own messages are not announced.
        std::shared_ptr<const AppUserCubit> users;
        // The texts of the interface's language; English when not given.
        std::function<std::shared_ptr<const AppLocalizations>()> texts;
        Timings timings;
        // Its return to connected ends a reconnection wait; none: the loop only waits.
        std::shared_ptr<AppInternetConnectionCubit> connectivity = nullptr;
        // The reconnection loop's waits (a precise timer when none is given) and their spread.
        std::unique_ptr<SingleShotTimer> reconnectTimer = nullptr;
        ReconnectBackoff::Random random = {};
    };

    // Starts in Initial, starts the presence timer and reads the last announced message id; listens
    // to the connectivity holder for the whole of its life.
    explicit AppSocketCubit(Dependencies dependencies, QObject* parent = nullptr);
    ~AppSocketCubit() override;

    // Opens a connection, waits until it is ready, sends presence and the wanted channels and
    // listens. Never throws: a failure goes to the reconnection loop. Does nothing once closed or
    // while connected; while a connection is being opened, it waits for that attempt.
    QCoro::Task<> connect();
    // The name is the bus's own; QObject's signal connections stay reachable beside it.
    using QObject::connect;

    // Asks for the channels to be heard until the subscription goes, on this connection and every
    // later one: each "subscribe" frame carries every channel still wanted. A change is sent from the
    // event loop while connected (several of one moment in one frame); otherwise with the next
    // connection.
    [[nodiscard]] BusSubscription subscribe(const QStringList& channels);

    // Sends the "update_presence" frame while connected; otherwise does nothing.
    void updateUserPresence();

    // Calls `notice` with each bus notification `state` carries: those of a new-message frame, in
    // frame order; none for any other state.
    static void forEachNotification(const StatePtr& state, const std::function<void(const Json& notification)>& notice);
    // Calls `notice` with each notification of every later frame, in order, until `context` goes.
    QMetaObject::Connection listenToNotifications(const QObject* context,
                                                  std::function<void(const Json& notification)> notice);

    // The channel open on screen, whose messages are not announced; none when no channel is open.
    void setActiveChannelId(std::optional<qint64> channelId);
    std::optional<qint64> activeChannelId() const { return activeChannelId_; }

    // The id of the last message announced on the desktop (kept across runs).
    std::optional<qint64> lastNotifiedMessageId() const { return lastNotifiedId_; }

    // Stops the bus for a signed-out user: closes the connection, ends the reconnection loop and any
    // attempt under way, forgets the active channel and the notifications handed out, and goes back
    // to Initial (the last frame's state is gone). connect() then opens the bus for the next user.
    // The wanted channels stay: they go with the subscriptions that want them.
    void stop();

    // Ends the holder for good: closes the connection; nothing is emitted or reconnected afterwards.
    QCoro::Task<> close();
    bool isClosed() const { return closed_; }

private:
    // Connected, or carrying a frame of the open connection.
    bool isOnline() const;
    // Closes the held connection without telling anyone.
    void dropConnection();
    void handleDisconnection(const BusConnection* source, const QString& reason);
    void startReconnecting();
    QCoro::Task<> reconnectionAttempt(quint64 loop);
    void stopWaiting();
    void connectivityChanged(bool connected);
    void sendSubscription();
    void queueSubscription();
    void listenTo(const std::shared_ptr<BusConnection>& connection);
    bool sendFrame(const char* eventName, Json data);
    void handleFrame(const QString& frame);
    // The signed-in user's partner; none when nobody is signed in.
    std::optional<qint64> ownPartnerId() const;
    void announceNewMessages(const Json& payload, std::optional<qint64> ownPartner);
    QCoro::Task<> loadLastNotifiedId();
    QCoro::Task<> saveLastNotifiedId(qint64 id);

    Dependencies dependencies_;
    std::shared_ptr<BusConnection> connection_;
    // The attempt under way, joined by every connect() that comes meanwhile.
    std::shared_ptr<Completion> attempt_;
    // Bumped by stop(): an attempt begun before belongs to the signed-out user.
    quint64 session_ = 0;
    // The running reconnection loop, 0 when none runs.
    quint64 loop_ = 0;
    quint64 loopsStarted_ = 0;
    bool closed_ = false;
    std::optional<qint64> activeChannelId_;
    std::optional<qint64> lastNotifiedId_;
    QTimer presenceTimer_;
    std::unique_ptr<SingleShotTimer> reconnectTimer_;
    ReconnectBackoff backoff_;
    // The loop waits on the reconnection timer.
    bool waiting_ = false;
    BusChannels channels_;
    bool subscriptionQueued_ = false;
    // What the open connection was last sent in a "subscribe" frame; none before the first one.
    std::optional<QStringList> subscribed_;
    DeliveredNotifications delivered_;
};

} // namespace velmora
