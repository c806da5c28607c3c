#pragma once

// Another web site on the loopback interface, apart from the ERP server: the pages an assistant's
// answer cites and their pictures, at an origin of its own (another port), so a client can be seen
// to keep the person's token to the server alone. It serves
//   GET /pages/<name>                     a small HTML page;
//   GET /pictures/<name>.jpg|.jpeg|.png|.webp   a picture of that type, drawn from its name;
//   GET /pictures/missing.jpg             404, the picture that never loads.
// Its route table shows a test every request it receives (RouteTable::watch).

#include "http/route_table.h"
#include "json.h"

#include <QHostAddress>
#include <QObject>
#include <QUrl>

#include <memory>

namespace velmora::standin {

class ConnectionGate;
class HttpServer;

// A plain QObject (no signals of its own) so its server and gate go with it.
class SourceSite : public QObject {
public:
    explicit SourceSite(QObject* parent = nullptr);
    ~SourceSite() override;

    // Listens on a free loopback port; returns it (0 on failure).
    quint16 listen(const QHostAddress& address = QHostAddress::LocalHost);
    // "http://127.0.0.1:<port>".
    QUrl baseUrl() const;
    std::string address(const std::string& path) const;

    RouteTable& routes() { return routes_; }

    // The web sources of an answer citing `count` pages of this site, as the server sends them:
    // numbered titles and pages; pictures of every kind in turn (.jpg and .jpeg, a .png, none, a .webp
    // beside a .jpg), the second source's picture missing; the fifth source's address is a script
    // ("javascript:") and the seventh a local file ("file:"), which no client may open.
    Json sourcesOf(int count) const;

private:
    RouteTable routes_;
    HttpServer* http_;
    ConnectionGate* gate_ = nullptr;
};

} // namespace velmora::standin
