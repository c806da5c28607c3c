/*
 * Runs the built executable as a separate process and checks it from outside, through its exit
 * code, output streams, files and HTTP port. Short commands go through one helper that waits for
 * the end and collects the output. The server test starts a process that stays up, reads its
 * address from standard output, signs in over HTTP, then stops it and examines the log on standard
 * error. Each test keeps its data in a temporary folder of its own.
 */
#include "accounts/demo_accounts.h"
#include "async.h"
#include "http_client.h"
#include "session_tokens.h"
#include "standin_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

const QString kExecutable = QStringLiteral(STANDIN_EXECUTABLE);

// The exit code of -1 stands until a run has really finished, so a run that timed out or could not
// start fails the checks on exit codes.
struct Finished {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the executable to its end (a first start makes a 4096-bit key, which takes a while).
Finished runToEnd(const QStringList& arguments)
{
    QProcess process;
    process.start(kExecutable, arguments);
    if (!process.waitForFinished(240'000)) {
        process.kill();
        // The second wait lets the killed process end before its QProcess object is destroyed.
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Gives 0 for a PEM that cannot be read and for a key that is not RSA, so a comparison with the
// expected size covers both.
int publicKeyBits(const QByteArray& pem)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                            &EVP_PKEY_free);
    return key && EVP_PKEY_get_base_id(key.get()) == EVP_PKEY_RSA ? EVP_PKEY_get_bits(key.get()) : 0;
}

// Whether anybody but the owner may read, write or enter the file.
bool openToOthers(const QString& path)
{
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // A missing path counts as open, so expecting false also proves that the file exists. With
    // owner read and write alone the mask gives 0; adding group read makes the result true.
    return !QFileInfo::exists(path) || (QFileInfo(path).permissions() & others) != 0;
}

TEST(StandinCommand, TheFirstStartMakesAPrivateKeyThatLaterStartsKeepAndPublish)
{
    QTemporaryDir parent;
    // The folder does not exist yet, so the program has to create it, and the permissions checked
    // below are its own doing.
    const QString data = parent.filePath(QStringLiteral("data"));
    const QString written = parent.filePath(QStringLiteral("public_key.pem"));

    const Finished first = runToEnd({QStringLiteral("--data"), data, QStringLiteral("--write-public-key"), written});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pem = file.readAll();
    EXPECT_EQ(publicKeyBits(pem), 4096);
    // The label line of a PEM private key contains this word, so its absence shows that just the
    // public half was written.
    EXPECT_FALSE(pem.contains("PRIVATE"));

    EXPECT_FALSE(openToOthers(data));
    EXPECT_FALSE(openToOthers(QDir(data).filePath(QStringLiteral("signing_key.pem"))));

    const Finished printed = runToEnd({QStringLiteral("--data"), data, QStringLiteral("--print-public-key")});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    // Byte equality also means that nothing but the key may go to standard output.
    EXPECT_EQ(printed.out, pem) << "the key made at the first start is kept";
}

TEST(StandinCommand, BadOptionsStopItWithAMessage)
{
    QTemporaryDir parent;
    // Port numbers end at 65535, so 70000 is well formed as a number but out of range.
    const Finished badPort = runToEnd({QStringLiteral("--port"), QStringLiteral("70000"), QStringLiteral("--data"),
                                       parent.filePath(QStringLiteral("data"))});
    EXPECT_EQ(badPort.exitCode, 1);
    EXPECT_TRUE(badPort.err.contains("invalid port 70000")) << badPort.err.toStdString();
}

TEST(StandinCommand, ItServesItsDatabaseOnTheAnnouncedPortAndLogsEachRequest)
{
    QTemporaryDir parent;
    const QString data = parent.filePath(QStringLiteral("data"));
    // The run's key in its data folder, as an earlier start would have left it: making one is tested above.
    if (QFileInfo::exists(sharedSigningKeyFile())) {
        ASSERT_TRUE(QDir().mkpath(data));
        ASSERT_TRUE(QFile::copy(sharedSigningKeyFile(), QDir(data).filePath(QStringLiteral("signing_key.pem"))));
    }
    // Running this before the server starts gives the test the public key to check the token with.
    // If no shared key was copied, the key is made here.
    const Finished key = runToEnd({QStringLiteral("--data"), data, QStringLiteral("--print-public-key")});
    ASSERT_EQ(key.exitCode, 0) << key.err.toStdString();

    // Declared after the temporary folder, so it is destroyed first. If an assertion leaves the
    // test early, QProcess's destructor kills the server before the folder is removed.
    QProcess server;
    // Port 0 lets the system pick a free port, so parallel runs do not collide; the real number
    // has to be read from the output.
    server.start(kExecutable, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), data,
                               QStringLiteral("--db"), QStringLiteral("research")});
    QByteArray out;
    const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:(\\d+))"));
    QRegularExpressionMatch match;
    const bool started = waitUntil(
        [&] {
            // The line may arrive in pieces, so output is gathered and the whole of it matched
            // again each time.
            out += server.readAllStandardOutput();
            match = listening.match(QString::fromUtf8(out));
            // Stopping when the process has ended avoids waiting the full 240 seconds after a
            // failed start. It also means the wait can succeed without a match, so the assertion
            // below checks both.
            return match.hasMatch() || server.state() == QProcess::NotRunning;
        },
        240s);
    ASSERT_TRUE(started && match.hasMatch()) << out.toStdString() << server.readAllStandardError().toStdString();
    EXPECT_NE(match.captured(2).toInt(), 0) << "the line names the port actually listened on";

    HttpClient client{QUrl(match.captured(1))};
    const standin::DemoAccount& demo = standin::verifiedDemoAccount();
    const Json signIn = {{"login", demo.email}, {"password", demo.password}, {"db", "research"}};
    const Json reply = client.rpc("auth/signin", signIn).json();
    ASSERT_TRUE(reply["result"]["data"].is_string()) << reply.dump();
    EXPECT_TRUE(verifiedPayload(reply["result"]["data"].get<std::string>(), key.out).has_value());

    // The same credentials are refused for another database name, because the server was started
    // with "research".
    Json otherDatabase = signIn;
    otherDatabase["db"] = "velmora";
    EXPECT_EQ(client.rpc("auth/signin", otherDatabase).json()["error"]["data"]["name"], "AccessDenied");

    server.terminate();
    ASSERT_TRUE(server.waitForFinished(10'000));
    // Read after the process has ended, so that the log is complete.
    const QString log = QString::fromUtf8(server.readAllStandardError());
    // Two lines are expected because the refused sign-in is also answered with HTTP status 200.
    EXPECT_EQ(log.count(QStringLiteral("[Standin] POST /api/auth/signin -> 200")), 2) << log.toStdString();
    EXPECT_FALSE(log.contains(QString::fromStdString(demo.password)));
}

} // namespace
} // namespace velmora::test
