#pragma once

// The websocket bus at /api/websocket?version=18.0-2.
//
// Seam for route families (and tests): send notifications to the connections of a partner, of a
// subscribed channel, or of everybody. A connection subscribes only to the channels its signed-in person
// may hear; the others of a "subscribe" frame are dropped. Each call sends one frame, the JSON list
// [{"id": n, "message": {"type": ..., "payload": ...}}, ...]. Record changes go out as
// "<model>/write" or "<model>/create" with {"id": id}, and "<model>/unlink" with {"ids": [...]}.
//
// Test controls: drop every open connection, refuse new connections for a while, and watch the frames
// that clients send ("subscribe", "update_presence").

#include "bus/bus_message.h"
#include "http/connection_gate.h"
#include "http/route_table.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QWebSocketServer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

class QWebSocket;

namespace velmora::standin {

inline constexpr const char* kBusPath = "/api/websocket";
inline constexpr const char* kBusVersion = "18.0-2";

// Whether the signed-in person may hear the named channel.
using ChannelAccess = std::function<bool(const Caller& caller, const std::string& channel)>;

class BusHub : public QObject {
    Q_OBJECT
public:
    BusHub(CallerResolver resolveCaller, ChannelAccess mayHear, QObject* parent = nullptr);
    ~BusHub() override;

    // The gate's handler for websocket upgrades: refuses a wrong path, a wrong version, a missing or
    // invalid token and any upgrade while refusing, with a plain HTTP answer before the upgrade.
    void offerUpgrade(QTcpSocket* socket, const RequestHead& head);

    // Each returns the number of connections that received the frame.
    int sendToPartner(std::int64_t partnerId, const std::vector<BusMessage>& messages);
    int sendToPartner(std::int64_t partnerId, const std::string& type, const Json& payload);
    int sendToChannel(const std::string& channel, const std::string& type, const Json& payload);
    int broadcast(const std::string& type, const Json& payload);
    // Sends the text as it stands, as one frame (a client must survive frames that are not lists).
    int sendRawFrame(std::int64_t partnerId, const QString& text);

    // Record change announcements, to one partner or (partnerId none) to everybody.
    void announceWrite(const std::string& model, std::int64_t id, std::optional<std::int64_t> partnerId);
    void announceCreate(const std::string& model, std::int64_t id, std::optional<std::int64_t> partnerId);
    void announceUnlink(const std::string& model, const std::vector<std::int64_t>& ids,
                        std::optional<std::int64_t> partnerId);

    // Test controls.
    // Ends every open connection the way a lost network does (no close frame). Frames already sent
    // still reach their clients: only what is sent afterwards is lost.
    void dropConnections();
    void refuseConnectionsFor(std::chrono::milliseconds duration);
    int connectionCount() const { return int(connections_.size()); }
    int connectionCount(std::int64_t partnerId) const;
    // The channels of the partner's connections' latest "subscribe" frames that they may hear, merged.
    std::set<std::string> subscribedChannels(std::int64_t partnerId) const;

signals:
    void clientConnected(qint64 partnerId);
    void clientDisconnected(qint64 partnerId);
    // A frame a client sent, after it was read: its "event_name" and "data".
    void frameReceived(qint64 partnerId, const QString& eventName, const QByteArray& dataJson);

private:
    struct Connection {
        Caller caller;
        std::set<std::string> channels;
    };

    void accept();
    void receive(QWebSocket* socket, const QString& text);
    int send(const std::vector<QWebSocket*>& sockets, const std::vector<BusMessage>& messages);
    int sendText(const std::vector<QWebSocket*>& sockets, const QString& text);
    std::vector<QWebSocket*> socketsOf(std::int64_t partnerId) const;

    CallerResolver resolveCaller_;
    ChannelAccess mayHear_;
    QWebSocketServer server_;
    std::map<quint16, Caller> awaitingHandshake_; // by the client's port
    std::map<QWebSocket*, Connection> connections_;
    std::int64_t nextNotificationId_ = 1;
    QDeadlineTimer refusingUntil_;
};

} // namespace velmora::standin
