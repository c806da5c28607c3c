#include "standin_server.h"

#include "accounts/accounts.h"
#include "accounts/demo_accounts.h"
#include "bus/bus_hub.h"
#include "discuss/assistant.h"
#include "discuss/discussions.h"
#include "discuss/presence.h"
#include "discuss/seed_discussions.h"
#include "files/upload_quota.h"
#include "http/connection_gate.h"
#include "http/http_server.h"
#include "notifications/seed_notifications.h"
#include "notifications/user_notifications.h"
#include "records/bus_channel_access.h"
#include "records/demo/demo_records.h"
#include "records/record_announcements.h"
#include "records/record_store.h"
#include "routes/routes.h"
#include "scholarships/scholarships.h"
#include "storage/sqlite_database.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QUrl>

#include <stdexcept>

namespace velmora::standin {
namespace {

// The data folder holds password hashes and the signing key: only its owner may enter it.
QString preparedDataDir(const QString& path)
{
    // The absolute path is returned so that a later change of working directory cannot move the
    // database or the key.
    if (path.isEmpty() || !QDir().mkpath(path)) {
        throw std::runtime_error("cannot create the data folder " + path.toStdString());
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return QDir(path).absolutePath();
}

QString signingKeyFileOf(const ServerOptions& options)
{
    // Expects a data folder that preparedDataDir() has already handled, as both callers ensure. A
    // key file named in the options wins over the folder.
    return options.signingKeyFile.isEmpty() ? QDir(options.dataDir).filePath(QStringLiteral("signing_key.pem"))
                                            : options.signingKeyFile;
}

// The partners of the demo accounts, whose demo records come after them.
DemoPartners demoPartners(Accounts& accounts)
{
    // Gives 0 when the account does not exist or its user has no integer partner id, so callers
    // must take 0 as "no partner".
    const auto partnerOf = [&](const DemoAccount& account) -> RecordId {
        const auto credential = accounts.credentials.byLogin(account.email);
        if (!credential) {
            return 0;
        }
        const Json user = accounts.directory.user(credential->uid);
        const Json& partner = member(user, "partner_id");
        return partner.is_number_integer() ? partner.get<RecordId>() : 0;
    };
    return {partnerOf(verifiedDemoAccount()), partnerOf(unverifiedDemoAccount())};
}

} // namespace

SigningKey StandinServer::loadSigningKey(ServerOptions options)
{
    // Goes through the same two helpers as the constructor, so the key printed here is the one a
    // server with these options signs with.
    options.dataDir = preparedDataDir(options.dataDir);
    return SigningKey::loadOrCreate(signingKeyFileOf(options));
}

// Members are built in the order the header declares them, not the order written here; keep the
// two alike. The context takes references to the database, bus, records and uploads, so it follows
// them, and the services follow the context. The route table and the bus get a lambda that reaches
// accounts_, which is built later, so no caller may be resolved before then.
StandinServer::StandinServer(ServerOptions options, QObject* parent)
    : QObject(parent),
      options_([&] {
          // Runs before the database member is built, because SQLite creates the file but not the
          // folder around it.
          options.dataDir = preparedDataDir(options.dataDir);
          return std::move(options);
      }()),
      database_(std::make_unique<SqliteDatabase>(QDir(options_.dataDir).filePath(QStringLiteral("standin.sqlite")))),
      signingKey_(SigningKey::loadOrCreate(signingKeyFileOf(options_))),
      records_(std::make_unique<RecordStore>(*database_, clock_)),
      uploads_(std::make_unique<UploadQuota>(*database_, options_.uploadQuotaBytes)),
      routes_([this](const QByteArray& header) { return resolveCaller(header); }),
      bus_(new BusHub([this](const QByteArray& header) { return resolveCaller(header); },
                      [this](const Caller& caller, const std::string& channel) {
                          return mayHearChannel(*records_, caller, channel);
                      },
                      this)),
      http_(new HttpServer(routes_, this)),
      context_(std::make_unique<ServerContext>(ServerContext{options_, clock_, *database_, *bus_, *records_, *uploads_})),
      accounts_(std::make_unique<Accounts>(*context_, *records_, signingKey_)),
      discussions_(std::make_unique<Discussions>(*context_)),
      scholarships_(std::make_unique<Scholarships>(*records_, *accounts_)),
      notifications_(std::make_unique<UserNotifications>(*context_, *discussions_)),
      assistant_(new Assistant(*discussions_, std::chrono::milliseconds(options_.assistantStepMs), this))
{
    // Routes and demo data are complete before the constructor returns, so the first request after
    // listen() finds all of them.
    registerAuthSessionRoutes(routes_, *accounts_);
    registerAuthCodeRoutes(routes_, *accounts_);
    registerAuthProfileRoutes(routes_, *accounts_);
    registerOauthRoutes(routes_, *accounts_);
    registerUploadRoutes(routes_, *context_);
    registerContentRoutes(routes_, *context_);
    registerRecordRoutes(routes_, *context_);
    registerProjectRoutes(routes_, *context_);
    registerDiscussRoutes(routes_, *discussions_, *assistant_);
    registerScholarshipRoutes(routes_, *scholarships_);
    registerNotificationRoutes(routes_, *notifications_);
    announcePresence(*bus_);
    announceRecordChanges(*records_, *bus_);
    // A fresh data folder gets the demo data; the account seeding picks its users' country and
    // program from the catalogue, their plans and orders come after them.
    seedDemoCatalogue(*records_);
    seedDemoAccounts(*accounts_);
    // Must follow the account seeding: on a fresh folder the lookup would otherwise find no
    // credentials and give 0 for both partners.
    const DemoPartners partners = demoPartners(*accounts_);
    seedDemoPartnerRecords(*records_, partners);
    seedDemoDiscussions(*discussions_, partners.verified, partners.unverified, options_.longChannelMessages);
    seedDemoNotifications(*notifications_, *records_, partners.verified);
    // After the seeding: the demo orders and payments are history, not news.
    notifications_->followRecordEvents();
}

// These three are children of this object, and QObject would delete them only after the route
// table and the services were already destroyed. The HTTP server goes before the bus because its
// gates hand upgrades to the bus.
StandinServer::~StandinServer()
{
    // The HTTP server and the bus hold sockets whose handlers reach into the route table; the
    // assistant's pending notices reach into the bus.
    delete assistant_;
    delete http_;
    delete bus_;
}

quint16 StandinServer::listen(const QHostAddress& address, quint16 port)
{
    auto* gate = new ConnectionGate(
        [this](QTcpSocket* socket, const RequestHead& head) { bus_->offerUpgrade(socket, head); },
        [this](const RequestHead& head) { return routes_.bodyLimitOf(head.target.path()); });
    // A gate that fails to listen has no owner yet, so it is deleted here. After bind() the HTTP
    // server owns it.
    if (!gate->listen(address, port)) {
        delete gate;
        return 0;
    }
    http_->bind(gate);
    // Each successful call adds a gate. The list holds QPointers, which turn null when the HTTP
    // server deletes a gate.
    gates_.emplace_back(gate);
    QUrl base;
    base.setScheme(QStringLiteral("http"));
    base.setHost(address.toString());
    // Takes the port from the gate, since the argument may be 0.
    base.setPort(gate->serverPort());
    discussions_->setPublicBase(base);
    return gate->serverPort();
}

void StandinServer::stopListening()
{
    // Gates close before the sockets are dropped, so that no new connection slips in between.
    for (const QPointer<ConnectionGate>& gate : gates_) {
        if (gate) {
            gate->close();
        }
    }
    // The gates belong to the HTTP server, so the connections they accepted live below this object.
    for (QTcpSocket* socket : findChildren<QTcpSocket*>()) {
        // abort() drops the connection at once, without sending what is still buffered.
        socket->abort();
    }
}

Caller StandinServer::resolveCaller(const QByteArray& authorizationHeader) const
{
    return accounts_->issuer.callerOf(authorizationHeader);
}

} // namespace velmora::standin
