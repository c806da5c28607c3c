/*
 * Answers each request from the route table: status and headers first, then the body whole or as
 * its Delivery asks. A body in pieces continues from timers after handleRequest has returned, so
 * each step carries its own copy of the body and holds the socket through a QPointer. The log line
 * is written before those later pieces, so its time leaves out their pauses.
 */
#include "http/http_server.h"

#include "standin_log.h"

#include <QElapsedTimer>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace velmora::standin {
namespace {

// Path only: query strings may carry access tokens.
void logRequest(const QHttpServerRequest& request, const HttpReply& reply, qint64 elapsedMs)
{
    // valueToKey gives null for a value that is not a single enumerator; the log then shows "?".
    const char* method = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method()));
    qCInfo(lcStandin).noquote() << QStringLiteral("[Standin] %1 %2 -> %3%4 (%5 ms)")
                                       .arg(QString::fromLatin1(method ? method : "?").toUpper(),
                                            request.url().path(), QString::number(reply.status),
                                            reply.outcome.empty() ? QString()
                                                                  : QLatin1Char(' ') + QString::fromStdString(reply.outcome),
                                            QString::number(elapsedMs));
}

// Writes the body from `offset` on in pieces, a pause after each, then ends as the delivery says.
void sendPieces(QPointer<QTcpSocket> socket, QByteArray body, qsizetype offset, Delivery delivery)
{
    // Checked again for each piece, since the client may have gone during the pause.
    if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    const qsizetype end = delivery.dropAfterBytes >= 0 ? std::min(delivery.dropAfterBytes, body.size()) : body.size();
    // At least one byte goes out per step, so a pieceBytes of 0 cannot stall the body. With 40000
    // bytes and the default piece, next is 16384, 32768, then 40000. Taking the minimum before
    // adding offset keeps the huge piece size of heldBy from overflowing.
    const qsizetype next = offset + std::min(end - offset, std::max<qsizetype>(delivery.pieceBytes, 1));
    socket->write(body.constData() + offset, next - offset);
    if (next < end) {
        // With the socket as context, the call is dropped if the socket is deleted during the
        // pause.
        QTimer::singleShot(delivery.pauseMs, socket, [socket, body, next, delivery] {
            sendPieces(socket, body, next, delivery);
        });
        return;
    }
    // Without a length, the close is what marks the body's end. For a cut body that announced its
    // full length, the close makes the answer visibly short.
    if (delivery.dropAfterBytes >= 0 || delivery.withoutLength) {
        // What was written still goes out; then the connection ends.
        socket->disconnectFromHost();
    }
}

// Sends the body as the delivery says, once its gate (if any) is open.
void deliver(QTcpSocket* socket, QByteArray body, Delivery delivery)
{
    QPointer<QTcpSocket> guarded(socket);
    if (!delivery.heldUntil) {
        sendPieces(guarded, std::move(body), 0, std::move(delivery));
        return;
    }
    // The gate is taken out of delivery first, so the callback handed to it does not own the gate
    // that may be storing it.
    const std::shared_ptr<ReplyGate> gate = std::exchange(delivery.heldUntil, nullptr);
    gate->whenOpen(socket, [guarded, body = std::move(body), delivery = std::move(delivery)] {
        sendPieces(guarded, body, 0, delivery);
    });
}

} // namespace

// The table is kept by reference and must outlive the server.
HttpServer::HttpServer(const RouteTable& routes, QObject* parent) : QAbstractHttpServer(parent), routes_(routes) {}

bool HttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    QElapsedTimer timer;
    timer.start();
    const HttpReply reply = routes_.dispatch(request);
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    if (!reply.delivery || !reply.delivery->withoutLength) {
        responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    } else {
        responder.writeHeader("Connection", "close");
    }
    for (const auto& [name, value] : reply.headers) {
        responder.writeHeader(name, value);
    }
    if (reply.delivery) {
        // The empty body makes the responder finish the head; the pieces are then written straight
        // to the socket.
        responder.writeBody(QByteArray());
        deliver(socket, reply.body, *reply.delivery);
    } else {
        responder.writeBody(reply.body);
    }
    logRequest(request, reply, timer.elapsed());
    // True tells QAbstractHttpServer that the request is answered; on false it would call
    // missingHandler.
    return true;
}

void HttpServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

} // namespace velmora::standin
