/*
 * Runs the keychain store against the real keyring of the session, waiting for each asynchronous
 * call before the next. One part takes values through write, replace and remove in a single
 * process, and another starts the probe program to read a value from outside. The last part checks
 * how keychain errors are sorted into transient and permanent ones, which needs no keyring entry.
 */
#include "core/platform/desktop/keychain_secure_store.h"

#include "async.h"

#include <QProcess>
#include <QUuid>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Each test works under its own service name, so entries of one test never meet another's.
class KeychainSecureStoreTest : public ::testing::Test {
protected:
    // Must stay above `store`, which is built from it; members are initialised in the order they
    // are declared.
    QString service = QStringLiteral("velmora-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    KeychainSecureStore store{service};

    // Unwraps the secret so it can be compared as plain text; a missing entry stays nullopt and is
    // thus distinct from a stored empty string.
    std::optional<QString> read(const QString& key)
    {
        const auto value = test::await(store.read(key));
        return value ? std::optional<QString>(value->reveal()) : std::nullopt;
    }
};

TEST_F(KeychainSecureStoreTest, WritesReadsReplacesAndRemovesValues)
{
    EXPECT_EQ(read(QStringLiteral("auth_token")), std::nullopt);

    test::await(store.write(QStringLiteral("auth_token"), Secret(QStringLiteral("eyJhbGciOiJSUzI1NiJ9.e30.c2ln"))));
    // Quotes, braces and a letter outside ASCII have to come back unchanged, and this second key
    // shows that changes to the first leave it alone.
    test::await(store.write(QStringLiteral("session"), Secret(QStringLiteral(R"({"name":"Zoë","exp":1.5})"))));
    EXPECT_EQ(read(QStringLiteral("auth_token")), QStringLiteral("eyJhbGciOiJSUzI1NiJ9.e30.c2ln"));
    EXPECT_EQ(read(QStringLiteral("session")), QStringLiteral(R"({"name":"Zoë","exp":1.5})"));

    test::await(store.write(QStringLiteral("auth_token"), Secret(QStringLiteral("second"))));
    EXPECT_EQ(read(QStringLiteral("auth_token")), QStringLiteral("second"));

    test::await(store.remove(QStringLiteral("auth_token")));
    EXPECT_EQ(read(QStringLiteral("auth_token")), std::nullopt);
    EXPECT_EQ(read(QStringLiteral("session")), QStringLiteral(R"({"name":"Zoë","exp":1.5})"));
    // Removing what is not there is no failure: sign-out may run twice.
    EXPECT_NO_THROW(test::await(store.remove(QStringLiteral("auth_token"))));
}

TEST_F(KeychainSecureStoreTest, AValueWrittenByOneProcessIsReadByTheNext)
{
    test::await(store.write(QStringLiteral("last_message_id"), Secret(QStringLiteral("4711"))));

    QProcess probe;
    // The macro has to expand to a string literal with the probe's path. The probe gets the same
    // service name, or it would look among other entries.
    probe.start(QStringLiteral(VELMORA_SECURE_STORE_PROBE), {service, QStringLiteral("last_message_id")});
    ASSERT_TRUE(probe.waitForFinished(30'000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(probe.readAllStandardOutput(), "4711");

    // The first run has finished, so the same QProcess can be started again. Exit code 1 means
    // nothing is stored, while 2 would be an error.
    probe.start(QStringLiteral(VELMORA_SECURE_STORE_PROBE), {service, QStringLiteral("absent")});
    ASSERT_TRUE(probe.waitForFinished(30'000));
    EXPECT_EQ(probe.exitCode(), 1) << probe.readAllStandardError().toStdString();
}

TEST(KeychainSecureStoreErrors, OnlyAStoreThatMayRecoverIsWorthAnotherTry)
{
    using Kind = SecureStoreError::Kind;
    const std::pair<QKeychain::Error, Kind> cases[] = {
        {QKeychain::AccessDenied, Kind::Transient},       {QKeychain::OtherError, Kind::Transient},
        {QKeychain::CouldNotDeleteEntry, Kind::Transient}, {QKeychain::NoBackendAvailable, Kind::Permanent},
        {QKeychain::AccessDeniedByUser, Kind::Permanent}, {QKeychain::NotImplemented, Kind::Permanent},
    };
    // The number of the keychain error is added to a failure, since the rows have no names.
    for (const auto& [error, kind] : cases) {
        EXPECT_EQ(KeychainSecureStore::kindOf(error), kind) << int(error);
    }
}

} // namespace
} // namespace velmora
