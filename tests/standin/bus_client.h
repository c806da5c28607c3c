#pragma once

#include "async.h"
#include "json.h"

#include <QNetworkRequest>
#include <QUrl>
#include <QWebSocket>

#include <string>
#include <vector>

namespace velmora::test {

using standin::Json;

// A bus client as the application opens it: bearer header, frames collected from the start.
class BusClient {
public:
    BusClient(const QUrl& base, const std::string& token, const QString& version = QStringLiteral("18.0-2"))
    {
        // Both handlers are connected before open(), so no early frame or refusal is missed. They
        // capture `this`, so the object must stay where it was built.
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString& text) { frames.push_back(Json::parse(text.toStdString())); });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
        QUrl url = base;
        url.setScheme(QStringLiteral("ws"));
        url.setPath(QStringLiteral("/api/websocket"));
        url.setQuery(QStringLiteral("version=") + version);
        QNetworkRequest request(url);
        request.setRawHeader("Content-Type", "application/json; charset=UTF-8");
        request.setRawHeader("Authorization", "Bearer " + QByteArray::fromStdString(token));
        request.setRawHeader("Origin", base.toString().toUtf8());
        socket.open(request);
    }

    // `closed` also ends the wait, so a refused connection returns false at once instead of
    // running into the timeout.
    bool waitConnected() { return waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState || closed; }) && !closed; }
    void send(const Json& frame) { socket.sendTextMessage(QString::fromUtf8(standin::toJsonBytes(frame))); }

    QWebSocket socket;
    std::vector<Json> frames;
    bool closed = false;
};

} // namespace velmora::test
