// Starts the real velmora executable offscreen and watches it come up.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString hostPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velmora"));
}

QProcessEnvironment offscreen()
{
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

TEST(Host, LoadsTheAppLibraryAndShowsTheMainWindow)
{
    QProcess host;
    host.setProcessEnvironment(offscreen());
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(hostPath(), {});
    ASSERT_TRUE(host.waitForStarted(10'000)) << host.errorString().toStdString();
    QByteArray output;
    while (!output.contains("[Velmora] Main window shown") && host.waitForReadyRead(20'000)) {
        output += host.readAll();
    }
    EXPECT_TRUE(output.contains("[Velmora] Main window shown")) << output.toStdString();
    host.kill();
    host.waitForFinished(5'000);
}

TEST(Host, WithoutTheAppLibraryItSaysSoAndExitsWithOne)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("velmora"));
    ASSERT_TRUE(QFile::copy(hostPath(), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner);
    QProcess host;
    host.setProcessEnvironment(offscreen());
    host.start(copy, {});
    ASSERT_TRUE(host.waitForFinished(20'000));
    EXPECT_EQ(host.exitCode(), 1);
    EXPECT_TRUE(host.readAllStandardError().contains("cannot load the application library"));
}

} // namespace
