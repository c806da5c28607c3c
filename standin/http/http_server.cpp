#include "http/http_server.h"

#include "standin_log.h"

#include <QElapsedTimer>
#include <QHttpServerResponder>
#include <QMetaEnum>

namespace velmora::standin {
namespace {

// Path only: query strings may carry access tokens.
void logRequest(const QHttpServerRequest& request, const HttpReply& reply, qint64 elapsedMs)
{
    const char* method = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method()));
    qCInfo(lcStandin).noquote() << QStringLiteral("[Standin] %1 %2 -> %3%4 (%5 ms)")
                                       .arg(QString::fromLatin1(method ? method : "?").toUpper(),
                                            request.url().path(), QString::number(reply.status),
                                            reply.outcome.empty() ? QString()
                                                                  : QLatin1Char(' ') + QString::fromStdString(reply.outcome),
                                            QString::number(elapsedMs));
}

} // namespace

HttpServer::HttpServer(const RouteTable& routes, QObject* parent) : QAbstractHttpServer(parent), routes_(routes) {}

bool HttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    QElapsedTimer timer;
    timer.start();
    const HttpReply reply = routes_.dispatch(request);
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    for (const auto& [name, value] : reply.headers) {
        responder.writeHeader(name, value);
    }
    responder.writeBody(reply.body);
    logRequest(request, reply, timer.elapsed());
    return true;
}

void HttpServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

} // namespace velmora::standin
