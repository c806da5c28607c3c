#pragma once

// The stand-in ERP server: speaks the server's protocol on a loopback port.
//
// It owns the data folder (database, signing key, sent mail), the route table, the HTTP server and
// the websocket bus. Route families register themselves from standin/routes/ in the constructor;
// a new family adds one call there.

#include "clock.h"
#include "crypto/signing_key.h"
#include "http/route_table.h"
#include "server_context.h"
#include "server_options.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace velmora::standin {

class Accounts;
class Assistant;
class BusHub;
class Discussions;
class ConnectionGate;
class HttpServer;
class RecordStore;
class Scholarships;
class SqliteDatabase;
class UploadQuota;
class UserNotifications;

class StandinServer : public QObject {
    Q_OBJECT
public:
    // Opens (or creates) the data folder, its database and signing key. Throws std::runtime_error
    // when the folder cannot be used.
    explicit StandinServer(ServerOptions options, QObject* parent = nullptr);
    ~StandinServer() override;

    // The signing key of the data folder the options name (made on its first use), without opening
    // or seeding the database: all that printing or writing the public key needs.
    static SigningKey loadSigningKey(ServerOptions options);

    // Listens on the address and port (0 picks a free one); returns the port, or 0 on failure.
    quint16 listen(const QHostAddress& address, quint16 port);
    // Stops listening and drops every open connection, as a server that went away: clients see
    // refused and broken connections until listen() is called again.
    void stopListening();

    QByteArray publicKeyPem() const { return signingKey_.publicKeyPem(); }
    const ServerOptions& options() const { return options_; }
    ServerContext& context() { return *context_; }
    RouteTable& routes() { return routes_; }
    BusHub& bus() { return *bus_; }
    RecordStore& records() { return *records_; }
    Clock& clock() { return clock_; }
    Accounts& accounts() { return *accounts_; }
    Discussions& discussions() { return *discussions_; }
    Scholarships& scholarships() { return *scholarships_; }
    UserNotifications& notifications() { return *notifications_; }
    Assistant& assistant() { return *assistant_; }

private:
    Caller resolveCaller(const QByteArray& authorizationHeader) const;

    ServerOptions options_;
    Clock clock_;
    std::unique_ptr<SqliteDatabase> database_;
    SigningKey signingKey_;
    std::unique_ptr<RecordStore> records_;
    std::unique_ptr<UploadQuota> uploads_;
    RouteTable routes_;
    BusHub* bus_;
    HttpServer* http_;
    std::vector<QPointer<ConnectionGate>> gates_;
    std::unique_ptr<ServerContext> context_;
    std::unique_ptr<Accounts> accounts_;
    std::unique_ptr<Discussions> discussions_;
    std::unique_ptr<Scholarships> scholarships_;
    std::unique_ptr<UserNotifications> notifications_;
    Assistant* assistant_;
};

} // namespace velmora::standin
