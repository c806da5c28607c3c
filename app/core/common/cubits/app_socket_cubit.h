#pragma once

#include "core/common/cubits/app_socket_state.h"
#include "core/state/state_holder.h"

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

class AppLocalizations;
class AppUserCubit;
class BusConnection;
class Completion;
class PushNotificationService;
class ResearchService;
class SecureStorageService;

// The application's one connection to the server bus. It keeps the connection up (one reconnection
// loop, an attempt every 5 s), subscribes, keeps the user's presence (every 120 s), turns every
// incoming frame into one AppSocketNewMessage state and announces on the desktop each new message
// that the user did not write, is not reading and was not told of before.
//
// States: Initial -> Connecting -> Connected -> NewMessage... -> Disconnected -> Reconnecting ->
// Connecting -> Connected, or Disconnected and 5 s later Reconnecting again, until connected.
// After close() nothing is emitted or reconnected any more; after stop() (sign-out) the holder is
// back in Initial and connect() works again for the next user.
//
// One connection at a time: a connect() while a connection is being opened joins that attempt, and a
// connect() while connected does nothing, so sockets and subscriptions never pile up and no frame is
// lost to a swap.
class AppSocketCubit : public Cubit<AppSocketState> {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kPresenceInterval{120};
    static constexpr std::chrono::seconds kReconnectDelay{5};
    // What the server expects in every presence frame.
    static constexpr int kInactivityPeriod = 163922;

    struct Timings {
        std::chrono::milliseconds presenceInterval = kPresenceInterval;
        std::chrono::milliseconds reconnectDelay = kReconnectDelay;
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
    };

    // Starts in Initial, starts the presence timer and reads the last announced message id.
    explicit AppSocketCubit(Dependencies dependencies, QObject* parent = nullptr);
    ~AppSocketCubit() override;

    // Opens a connection, waits until it is ready, sends presence and an empty subscription and
    // listens. Never throws: a failure goes to the reconnection loop. Does nothing once closed or
    // while connected; while a connection is being opened, it waits for that attempt.
    QCoro::Task<> connect();
    // The name is the bus's own; QObject's signal connections stay reachable beside it.
    using QObject::connect;

    // Sends the "subscribe" frame while connected; otherwise does nothing.
    void subscribe(const QStringList& channels = {});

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
    // attempt under way, forgets the active channel and goes back to Initial (the last frame's
    // state is gone). connect() then opens the bus for the next user.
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
    QTimer reconnectTimer_;
};

} // namespace velmora
