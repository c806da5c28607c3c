#pragma once

#include "http/connection_gate.h"

#include <QByteArray>
#include <QObject>

class QTcpSocket;

namespace velmora::standin {

// Refuses oversized requests on one HTTP connection before their bodies are read. QtHttpServer 6.4
// reads a whole body into memory (twice over: the socket's buffer and the request) before it hands
// the request on, and offers no hook in between, so the guard frames the requests itself from the
// bytes as they arrive, before the HTTP server reads them: each head, then as many body bytes as its
// Content-Length says. A head longer than kMaxHeadBytes is answered with 431, a body longer than its
// path allows with 413 and a body without a length (chunked, which could not be measured before it
// is read) with 411; nothing more of the connection reaches the HTTP server.
class RequestSizeGuard : public QObject {
    Q_OBJECT
public:
    // Watches every request of the connection from the next byte on. Must be called before the HTTP
    // server connects to the socket: the guard hears each readyRead first.
    static void watch(QTcpSocket* socket, ConnectionGate::BodyLimit bodyLimit);

private:
    RequestSizeGuard(QTcpSocket* socket, ConnectionGate::BodyLimit bodyLimit);

    void onReadyRead();
    // Reads the bytes of the current head from `bytes` at `at`; returns where they end, or -1 once
    // the connection is refused or no longer watched.
    qsizetype takeHead(const QByteArray& bytes, qsizetype at);
    void refuse(int status, const QByteArray& reason);

    QTcpSocket* socket_;
    ConnectionGate::BodyLimit bodyLimit_;
    QByteArray head_;     // the current request's head, as far as it came
    qint64 bodyLeft_ = 0; // the bytes of the current body still to come
};

} // namespace velmora::standin
