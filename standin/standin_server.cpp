#include "standin_server.h"

namespace velmora::standin {

StandinServer::StandinServer(QObject* parent) : QObject(parent) {}

quint16 StandinServer::listen(const QHostAddress& address, quint16 port)
{
    return http_.listen(address, port);
}

} // namespace velmora::standin
