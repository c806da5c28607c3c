#pragma once

#include "http/route_table.h"

#include <QAbstractHttpServer>

namespace velmora::standin {

// Answers every plain HTTP request through the route table and writes one log line per request.
class HttpServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit HttpServer(const RouteTable& routes, QObject* parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    const RouteTable& routes_;
};

} // namespace velmora::standin
