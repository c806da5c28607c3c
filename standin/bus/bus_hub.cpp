/*
 * Runs the WebSocket side of the bus: it vets an upgrade request whose head was already parsed,
 * hands the socket to the WebSocket server, and then routes notifications to open connections by
 * partner, by channel or to all. The caller resolved in offerUpgrade waits in awaitingHandshake_
 * until accept moves it into connections_. The send methods pick their sockets from that map,
 * receive changes the channels in it, and a disconnect removes the entry. Sends end in sendText,
 * and their result is the number of sockets written to.
 */
#include "bus/bus_hub.h"

#include "standin_log.h"

#include <QTcpSocket>
#include <QUrlQuery>
#include <QWebSocket>

namespace velmora::standin {

// Nothing here makes the server listen; sockets reach it through handleConnection. The refusal
// deadline starts out expired, so upgrades are not refused at first.
BusHub::BusHub(CallerResolver resolveCaller, ChannelAccess mayHear, QObject* parent)
    : QObject(parent),
      resolveCaller_(std::move(resolveCaller)),
      mayHear_(std::move(mayHear)),
      server_(QStringLiteral("velmora-standin"), QWebSocketServer::NonSecureMode),
      refusingUntil_(QDeadlineTimer(0))
{
    connect(&server_, &QWebSocketServer::newConnection, this, &BusHub::accept);
}

BusHub::~BusHub()
{
    for (auto& [socket, connection] : connections_) {
        // Must come before abort, whose disconnected signal would otherwise run the handler from
        // accept and erase the map entry this loop stands on.
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
}

void BusHub::offerUpgrade(QTcpSocket* socket, const RequestHead& head)
{
    // The hub becomes the parent before any check, so the socket has an owner whichever way the
    // request ends.
    socket->setParent(this);
    if (head.method != "GET" || head.target.path() != QLatin1String(kBusPath)) {
        refuseConnection(socket, 404, "Not Found");
        qCInfo(lcStandin).noquote() << "[Standin] bus upgrade refused: unknown path";
        return;
    }
    if (QUrlQuery(head.target).queryItemValue(QStringLiteral("version")) != QLatin1String(kBusVersion)) {
        refuseConnection(socket, 400, "Unsupported Bus Version");
        qCInfo(lcStandin).noquote() << "[Standin] bus upgrade refused: wrong version";
        return;
    }
    // Comes before the token check, so during a refusal period even a caller with a valid token
    // gets 503 and the resolver is not asked.
    if (!refusingUntil_.hasExpired()) {
        refuseConnection(socket, 503, "Service Unavailable");
        qCInfo(lcStandin).noquote() << "[Standin] bus upgrade refused: refusing connections";
        return;
    }
    Caller caller;
    try {
        caller = resolveCaller_(head.header("authorization"));
    } catch (const std::exception&) {
        refuseConnection(socket, 401, "Unauthorized");
        qCInfo(lcStandin).noquote() << "[Standin] bus upgrade refused: no valid token";
        return;
    }
    // Frames go out as they are sent, not held back to be joined with later ones: what a test
    // pushed before it drops a connection has left the server by then.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // accept sees a QWebSocket, not this socket, so the caller is filed under the peer port, which
    // both report. This must happen before handleConnection, or accept could find no entry and
    // close the connection.
    awaitingHandshake_[socket->peerPort()] = caller;
    const quint16 port = socket->peerPort();
    // Clears the entry when a handshake never completes. The port is captured by value because the
    // socket can no longer be asked for it while it is being destroyed.
    connect(socket, &QObject::destroyed, this, [this, port] { awaitingHandshake_.erase(port); });
    server_.handleConnection(socket);
    // The handshake bytes are already buffered: let the websocket server read them now.
    emit socket->readyRead();
}

void BusHub::accept()
{
    // Drains the queue, since more than one finished handshake may be waiting.
    while (QWebSocket* socket = server_.nextPendingConnection()) {
        const auto found = awaitingHandshake_.find(socket->peerPort());
        if (found == awaitingHandshake_.end()) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
            socket->deleteLater();
            continue;
        }
        // Copied, because erasing the entry invalidates found.
        const Caller caller = found->second;
        awaitingHandshake_.erase(found);
        socket->setParent(this);
        // The channel set starts empty: until it subscribes, the connection gets partner messages
        // and broadcasts but no channel messages.
        connections_[socket] = Connection{caller, {}};
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString& text) { receive(socket, text); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            // The entry goes before the signal is emitted, so a listener that asks for
            // connectionCount no longer sees this connection. The partner id is saved first
            // because it lives in that entry.
            const auto it = connections_.find(socket);
            if (it != connections_.end()) {
                const std::int64_t partnerId = it->second.caller.partnerId;
                connections_.erase(it);
                emit clientDisconnected(partnerId);
            }
            // Deletion is deferred because the socket is still emitting the signal that led here.
            socket->deleteLater();
        });
        qCInfo(lcStandin).noquote() << "[Standin] bus connection opened";
        emit clientConnected(caller.partnerId);
    }
}

// Accepts two events, subscribe and update_presence, and reports both through frameReceived.
// Anything else is logged and dropped while the connection stays open.
void BusHub::receive(QWebSocket* socket, const QString& text)
{
    const auto it = connections_.find(socket);
    if (it == connections_.end()) {
        return;
    }
    const Json frame = parseOutsideJson(text.toStdString());
    if (frame.is_discarded() || !frame.is_object() || !frame.contains("event_name")
        || !frame["event_name"].is_string()) {
        qCInfo(lcStandin).noquote() << "[Standin] bus frame ignored: not an event";
        return;
    }
    const std::string eventName = frame["event_name"].get<std::string>();
    const Json data = frame.value("data", Json::object());
    // A subscribe without a channels array fails this test and ends up as an unknown event below,
    // leaving the earlier subscription untouched.
    if (eventName == "subscribe" && data.is_object() && data.contains("channels") && data["channels"].is_array()) {
        Connection& connection = it->second;
        // Each subscribe replaces the whole set: after [a, b], a request for [b, c] leaves b and
        // c. Access is checked anew each time, so a channel no longer allowed drops out.
        connection.channels.clear();
        int refused = 0;
        for (const Json& channel : data["channels"]) {
            if (!channel.is_string()) {
                continue;
            }
            if (mayHear_(connection.caller, channel.get<std::string>())) {
                connection.channels.insert(channel.get<std::string>());
            } else {
                ++refused;
            }
        }
        if (refused > 0) {
            qCInfo(lcStandin).noquote() << "[Standin] bus subscription refused for" << refused
                                        << "channel(s) the person may not hear";
        }
    } else if (eventName != "update_presence") {
        qCInfo(lcStandin).noquote() << "[Standin] bus frame ignored: unknown event";
        return;
    }
    // The data goes out as the client sent it, so for a subscribe it may still list refused
    // channels; subscribedChannels gives the accepted ones.
    emit frameReceived(it->second.caller.partnerId, QString::fromStdString(eventName), toJsonBytes(data));
}

// Puts all messages into one frame, with one id per message shared by all receivers. With the
// counter at 5, two messages to three sockets get ids 5 and 6, and the result is 3. When there is
// no receiver, no id is used up.
int BusHub::send(const std::vector<QWebSocket*>& sockets, const std::vector<BusMessage>& messages)
{
    if (sockets.empty() || messages.empty()) {
        return 0;
    }
    Json frame = Json::array();
    for (const BusMessage& message : messages) {
        frame.push_back(Json{{"id", nextNotificationId_++},
                             {"message", {{"type", message.type}, {"payload", message.payload}}}});
    }
    return sendText(sockets, QString::fromUtf8(toJsonBytes(frame)));
}

int BusHub::sendText(const std::vector<QWebSocket*>& sockets, const QString& text)
{
    for (QWebSocket* socket : sockets) {
        socket->sendTextMessage(text);
    }
    return int(sockets.size());
}

// Sends the text as given, without the notification wrapper and without using an id, so a frame of
// any shape can be sent.
int BusHub::sendRawFrame(std::int64_t partnerId, const QString& text)
{
    return sendText(socketsOf(partnerId), text);
}

// A person can have several connections at once, hence a list; it is empty when there is none.
std::vector<QWebSocket*> BusHub::socketsOf(std::int64_t partnerId) const
{
    std::vector<QWebSocket*> sockets;
    for (const auto& [socket, connection] : connections_) {
        if (connection.caller.partnerId == partnerId) {
            sockets.push_back(socket);
        }
    }
    return sockets;
}

int BusHub::sendToPartner(std::int64_t partnerId, const std::vector<BusMessage>& messages)
{
    return send(socketsOf(partnerId), messages);
}

int BusHub::sendToPartner(std::int64_t partnerId, const std::string& type, const Json& payload)
{
    return sendToPartner(partnerId, {BusMessage{type, payload}});
}

int BusHub::sendToChannel(const std::string& channel, const std::string& type, const Json& payload)
{
    std::vector<QWebSocket*> sockets;
    for (const auto& [socket, connection] : connections_) {
        // Matches the exact channel name the client subscribed with.
        if (connection.channels.contains(channel)) {
            sockets.push_back(socket);
        }
    }
    return send(sockets, {BusMessage{type, payload}});
}

int BusHub::broadcast(const std::string& type, const Json& payload)
{
    std::vector<QWebSocket*> sockets;
    for (const auto& entry : connections_) {
        sockets.push_back(entry.first);
    }
    return send(sockets, {BusMessage{type, payload}});
}

void BusHub::announceWrite(const std::string& model, std::int64_t id, std::optional<std::int64_t> partnerId)
{
    const Json payload{{"id", id}};
    // With a partner the news goes to that person's connections, otherwise to everyone. For model
    // "m" and id 7 the type is "m/write" and the payload {"id": 7}; the changed values are not
    // included.
    partnerId ? sendToPartner(*partnerId, model + "/write", payload) : broadcast(model + "/write", payload);
}

void BusHub::announceCreate(const std::string& model, std::int64_t id, std::optional<std::int64_t> partnerId)
{
    const Json payload{{"id", id}};
    partnerId ? sendToPartner(*partnerId, model + "/create", payload) : broadcast(model + "/create", payload);
}

void BusHub::announceUnlink(const std::string& model, const std::vector<std::int64_t>& ids,
                            std::optional<std::int64_t> partnerId)
{
    // Unlike the other two announcements this one carries a list, so several removed records make
    // one message.
    const Json payload{{"ids", ids}};
    partnerId ? sendToPartner(*partnerId, model + "/unlink", payload) : broadcast(model + "/unlink", payload);
}

void BusHub::dropConnections()
{
    // Aborting (no close frame) is what a lost network looks like to the client. What was sent before
    // is handed to the network first, so a test knows that every frame it pushed was delivered.
    const auto open = connections_;
    // Loops over a copy, because abort triggers the disconnect handler, which erases from
    // connections_.
    for (const auto& entry : open) {
        entry.first->flush();
        entry.first->abort();
    }
}

void BusHub::refuseConnectionsFor(std::chrono::milliseconds duration)
{
    // Replaces any earlier deadline, so a shorter duration also shortens the refusal. Connections
    // already open are not touched.
    refusingUntil_ = QDeadlineTimer(duration);
}

int BusHub::connectionCount(std::int64_t partnerId) const
{
    return int(socketsOf(partnerId).size());
}

// Merges the person's connections: one on a and another on b give {a, b}.
std::set<std::string> BusHub::subscribedChannels(std::int64_t partnerId) const
{
    std::set<std::string> channels;
    for (const auto& [socket, connection] : connections_) {
        if (connection.caller.partnerId == partnerId) {
            channels.insert(connection.channels.begin(), connection.channels.end());
        }
    }
    return channels;
}

} // namespace velmora::standin
