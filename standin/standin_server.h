#pragma once

#include <QHostAddress>
#include <QHttpServer>
#include <QObject>

namespace velmora::standin {

// The stand-in ERP server: speaks the server's protocol on a loopback port.
class StandinServer : public QObject {
    Q_OBJECT
public:
    explicit StandinServer(QObject* parent = nullptr);

    // Listens on the address and port (0 picks a free one); returns the port, or 0 on failure.
    quint16 listen(const QHostAddress& address, quint16 port);

private:
    QHttpServer http_;
};

} // namespace velmora::standin
