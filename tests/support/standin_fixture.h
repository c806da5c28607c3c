#pragma once

#include "bus/bus_message.h"
#include "json.h"
#include "standin_server.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

// The signing key file the stand-in servers of this test program share: the run's own, made before
// the first test, or (in a program started by hand) one the first server makes.
QString sharedSigningKeyFile();

// The stand-in server running in-process on a free loopback port, with a fresh data folder and its
// demo data. Everything a data-layer test needs to point a client at it.
class StandinFixture {
public:
    // `adjust` changes the test options before the server starts (a smaller limit to reach).
    explicit StandinFixture(const std::function<void(standin::ServerOptions&)>& adjust = {});

    // "http://127.0.0.1:<port>", the value of the client's server address.
    QUrl baseUrl() const;
    // The PEM public key that verifies its session tokens.
    QByteArray publicKeyPem() const { return server_->publicKeyPem(); }
    // The database name its sign-in routes accept.
    std::string databaseName() const { return server_->options().dbName; }
    QString dataDir() const { return dataDir_.path(); }
    standin::StandinServer& server() { return *server_; }

    // Sends one bus frame with the notifications to every open connection of the partner; returns
    // how many connections received it.
    int pushNotifications(qint64 partnerId, const std::vector<standin::BusMessage>& messages);
    int pushNotification(qint64 partnerId, const std::string& type, const standin::Json& payload);
    // Sends the text as one frame, as it stands (for frames a client must refuse).
    int pushFrame(qint64 partnerId, const QString& text);

    // The code of the latest mail the stand-in "sent" to the address (it has no mail server).
    std::optional<std::string> lastCodeSentTo(const std::string& email) const;

    // Takes the server off the network (refusing and dropping connections) and back on, at the same
    // address.
    void stop();
    void start();

    // Moves the server's clock forward (codes, reset tokens and session tokens expire by it).
    void advanceClock(double seconds);

private:
    QTemporaryDir dataDir_;
    std::unique_ptr<standin::StandinServer> server_;
    quint16 port_ = 0;
};

} // namespace velmora::test
