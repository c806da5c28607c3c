#include "standin_fixture.h"

#include "accounts/accounts.h"
#include "bus/bus_hub.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace velmora::test {

// One signing key for every server of the run, made before the first test (making a 4096-bit key
// takes seconds). A test program started by hand before any run shares one key among its own servers.
QString sharedSigningKeyFile()
{
    if (QFileInfo::exists(QStringLiteral(VELMORA_RUN_SIGNING_KEY))) {
        return QStringLiteral(VELMORA_RUN_SIGNING_KEY);
    }
    static QTemporaryDir folder;
    return QDir(folder.path()).filePath(QStringLiteral("signing_key.pem"));
}

namespace {

standin::ServerOptions testOptions(const QString& dataDir)
{
    standin::ServerOptions options;
    options.dataDir = dataDir;
    options.signingKeyFile = sharedSigningKeyFile();
    options.passwordHashCost = 10; // fast hashes; the cost is stored with each hash
    options.assistantStepMs = 5;    // the assistant's notices follow each other quickly
    options.longChannelMessages = 600;
    return options;
}

} // namespace

StandinFixture::StandinFixture(const std::function<void(standin::ServerOptions&)>& adjust)
    : server_(std::make_unique<standin::StandinServer>([&] {
          standin::ServerOptions options = testOptions(dataDir_.path());
          if (adjust) {
              adjust(options);
          }
          return options;
      }()))
{
    port_ = server_->listen(QHostAddress::LocalHost, 0);
    if (port_ == 0) {
        throw std::runtime_error("the stand-in server could not listen on a loopback port");
    }
}

void StandinFixture::stop()
{
    server_->stopListening();
}

void StandinFixture::start()
{
    if (server_->listen(QHostAddress::LocalHost, port_) != port_) {
        throw std::runtime_error("the stand-in server could not listen again on its port");
    }
}

QUrl StandinFixture::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port_));
}

int StandinFixture::pushNotifications(qint64 partnerId, const std::vector<standin::BusMessage>& messages)
{
    return server_->bus().sendToPartner(partnerId, messages);
}

int StandinFixture::pushNotification(qint64 partnerId, const std::string& type, const standin::Json& payload)
{
    return server_->bus().sendToPartner(partnerId, type, payload);
}

int StandinFixture::pushFrame(qint64 partnerId, const QString& text)
{
    return server_->bus().sendRawFrame(partnerId, text);
}

std::optional<std::string> StandinFixture::lastCodeSentTo(const std::string& email) const
{
    const auto mail = server_->accounts().outbox.latestTo(email);
    return mail ? std::optional(mail->code) : std::nullopt;
}

void StandinFixture::advanceClock(double seconds)
{
    server_->clock().advance(seconds);
}

} // namespace velmora::test
