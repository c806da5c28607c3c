#include "standin_fixture.h"

#include <stdexcept>

namespace velmora::test {

StandinFixture::StandinFixture() : server_(std::make_unique<standin::StandinServer>())
{
    port_ = server_->listen(QHostAddress::LocalHost, 0);
    if (port_ == 0) {
        throw std::runtime_error("the stand-in server could not listen on a loopback port");
    }
}

QUrl StandinFixture::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port_));
}

} // namespace velmora::test
