#pragma once

#include "standin_server.h"

#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace velmora::test {

// The stand-in server running in-process on a free loopback port, with a fresh data folder.
class StandinFixture {
public:
    StandinFixture();

    QUrl baseUrl() const;
    standin::StandinServer& server() { return *server_; }
    QString dataDir() const { return dataDir_.path(); }

private:
    QTemporaryDir dataDir_;
    std::unique_ptr<standin::StandinServer> server_;
    quint16 port_ = 0;
};

} // namespace velmora::test
