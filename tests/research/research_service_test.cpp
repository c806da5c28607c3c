/*
 * Checks how the research service is set up from the configuration and which addresses it derives
 * from it. Each test loads values into a shared AppConfig and then calls initialise with fakes for
 * the secure store and the browser launcher, so no server is contacted. Initialise either throws
 * with a readable message or returns a service whose clients are all in place. The config object
 * stays shared with the service, which lets the last test change the address after the set-up.
 */
#include "core/config/app_config.h"
#include "core/services/research/api/api_client.h"
#include "core/services/research/api/auth_client.h"
#include "core/services/research/api/database_client.h"
#include "core/services/research/bus/socket_client.h"
#include "core/services/research/research_service.h"
#include "core/services/secure_storage/secure_storage_service.h"

#include "async.h"
#include "fakes/fake_secure_store.h"
#include "fakes/recording_url_launcher.h"
#include "test_tokens.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmora {
namespace {

// Turns an action into text that can be compared: the message of the exception it throws, or a
// marker when it succeeds. One table can then hold accepted and refused cases.
QString failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("(no failure)");
}

class ResearchServiceTest : public ::testing::Test {
protected:
    void configure(const QString& baseUrl, const QString& database)
    {
        // The verification key is always supplied, so a failure in these tests comes from the
        // address or the database name.
        QHash<QString, QString> values{{QStringLiteral("TOKEN_VERIFICATION_KEY"), QString::fromLatin1(pem)}};
        // A null string leaves the variable out, while an empty one is stored as an empty value.
        // The tests need both, since an unset and a blank variable are different mistakes in a
        // configuration.
        if (!baseUrl.isNull()) {
            values.insert(QStringLiteral("RESEARCH_ERP"), baseUrl);
        }
        if (!database.isNull()) {
            values.insert(QStringLiteral("MS_DB"), database);
        }
        config->load(values, QString());
    }

    ResearchService::Dependencies dependencies() const
    {
        // Every call makes a new store and launcher, but hands over the same config pointer. Later
        // loads into it therefore reach a service that already exists.
        return {config, std::make_shared<SecureStorageService>(std::make_shared<test::FakeSecureStore>()),
                std::make_shared<test::RecordingUrlLauncher>()};
    }

    // Static, so the key text is fetched once and shared by all the tests of this fixture.
    static inline const QByteArray pem = test::TestKey::rsa().publicPem();
    std::shared_ptr<AppConfig> config = std::make_shared<AppConfig>();
};

TEST_F(ResearchServiceTest, FailsBeforeTheConfigurationIsLoaded)
{
    // The config exists but nothing was loaded into it, which gives a message of its own instead
    // of the one about missing variables.
    EXPECT_EQ(failureOf([&] { ResearchService::initialise(dependencies()); }), "The configuration has not been loaded.");
}

TEST_F(ResearchServiceTest, NeedsBothTheServerAddressAndTheDatabaseName)
{
    // A default QString is null, unlike QStringLiteral(""), and configure relies on that
    // difference.
    const QString missing;
    const struct {
        QString baseUrl;
        QString database;
    } cases[] = {
        {missing, QStringLiteral("velmora")},
        {QStringLiteral(""), QStringLiteral("velmora")},
        {QStringLiteral("https://erp.example.com"), missing},
        {QStringLiteral("https://erp.example.com"), QStringLiteral("")},
        {missing, missing},
    };
    for (const auto& c : cases) {
        // Each load replaces the values of the round before, so the address from an earlier case
        // cannot fill in for a missing one.
        configure(c.baseUrl, c.database);
        EXPECT_EQ(failureOf([&] { ResearchService::initialise(dependencies()); }),
                  "Environment variables RESEARCH_ERP or MS_DB are not properly set.")
            << c.baseUrl.toStdString() << " / " << c.database.toStdString();
    }
}

TEST_F(ResearchServiceTest, TalksToAServerOnlyOverHttpsUnlessItIsOnThisComputer)
{
    const QString refusal = QStringLiteral("RESEARCH_ERP must be an https address: plain http is allowed only for a "
                                           "server on this computer (a loopback address).");
    const struct {
        const char* baseUrl;
        bool accepted;
    } cases[] = {
        {"https://erp.example.com", true},
        {"http://127.0.0.1:8069", true},
        {"http://localhost:8069", true},
        {"http://[::1]:8069", true},
        {"http://erp.example.com", false},
        {"http://127.0.0.1.example.com", false},
        {"http://10.0.0.5:8069", false},
        {"ws://127.0.0.1:8069", false},
        {"erp.example.com", false},
    };
    for (const auto& c : cases) {
        configure(QString::fromLatin1(c.baseUrl), QStringLiteral("velmora"));
        // All refusals share one message, so the address is printed to tell which case failed.
        EXPECT_EQ(failureOf([&] { ResearchService::initialise(dependencies()); }),
                  c.accepted ? QStringLiteral("(no failure)") : refusal)
            << c.baseUrl;
    }
}

TEST_F(ResearchServiceTest, SetsEachClientOnce)
{
    configure(QStringLiteral("https://erp.example.com"), QStringLiteral("velmora"));
    const auto service = ResearchService::initialise(dependencies());

    EXPECT_EQ(service->apiClient().baseUrl(), "https://erp.example.com");
    EXPECT_NO_THROW(service->authClient());
    EXPECT_NO_THROW(service->databaseClient());
    // The socket address is derived from the server address: https turns into wss and the host
    // stays the same.
    EXPECT_EQ(service->socketClient().busAddress().toString(), "wss://erp.example.com/api/websocket?version=18.0-2");

    // Initialise has already filled every slot, so a second set is refused. Passing nullptr shows
    // that the check looks at the slot and not at the new value.
    EXPECT_EQ(failureOf([&] { service->setApiClient(nullptr); }), "ApiClient is already set");
    EXPECT_EQ(failureOf([&] { service->setAuthClient(nullptr); }), "AuthClient is already set");
    EXPECT_EQ(failureOf([&] { service->setDatabaseClient(nullptr); }), "DatabaseClient is already set");
    EXPECT_EQ(failureOf([&] { service->setSocketClient(nullptr); }), "SocketClient is already set");
}

TEST_F(ResearchServiceTest, ReadsTheServerAddressAfreshAndBuildsFileAddressesOnIt)
{
    configure(QStringLiteral("https://erp.example.com"), QStringLiteral("velmora"));
    const auto service = ResearchService::initialise(dependencies());
    // The path is built from model, id and field in that order. Without an access token the query
    // holds only the download flag.
    EXPECT_EQ(service->getDownloadBinaryUrl({.id = 7, .model = QStringLiteral("ir.attachment"), .field = QStringLiteral("datas")}),
              "https://erp.example.com/api/content/ir.attachment/7/datas?download=true");
    // A shared attachment's own token goes along, encoded, so it cannot add parameters of its own.
    EXPECT_EQ(service->getDownloadBinaryUrl({.id = 7, .model = QStringLiteral("ir.attachment"), .field = QStringLiteral("datas"),
                                             .accessToken = QStringLiteral("a&b=c d")}),
              "https://erp.example.com/api/content/ir.attachment/7/datas?download=true&access_token=a%26b%3Dc%20d");

    // The service was built with the first address and is not rebuilt, so the new value shows that
    // it reads the config on each call.
    configure(QStringLiteral("https://mirror.example.com"), QStringLiteral("velmora"));
    EXPECT_EQ(service->baseUrl(), "https://mirror.example.com");
    // Loading an empty set clears the address. The running service then answers with an empty
    // string and does not throw, unlike initialise.
    config->load({}, QString());
    EXPECT_EQ(service->baseUrl(), "");
}

} // namespace
} // namespace velmora
