/*
 * Lays out a runnable copy of the built application in a folder of its own and starts it there as
 * a separate process. The constructor makes the layout first, since the config writers need its
 * data/config directory and the start needs its executable and home. Config files go in before the
 * start if the process is to find them from its first moment. A failed step of the layout or a
 * short write ends the test program through qFatal.
 */
#include "installed_app.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace velmora::test {

namespace {

void writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
}

} // namespace

InstalledApp::InstalledApp()
{
    const QDir built(QCoreApplication::applicationDirPath());
    const QDir installed(folder_.path());
    // The executable is copied (it finds data/ beside its own real path); the libraries are linked.
    const auto linkLibrary = [&](const QString& name) {
        return QFile::link(built.filePath(QStringLiteral("data/") + name), installed.filePath(QStringLiteral("data/") + name));
    };
    // The order matters: mkpath creates data/ on the way to data/config, and the links are then
    // placed in data/.
    if (!QFile::copy(built.filePath(QStringLiteral("velmora")), installed.filePath(QStringLiteral("velmora")))
        || !installed.mkpath(QStringLiteral("data/config")) || !installed.mkpath(QStringLiteral("home"))
        || !linkLibrary(QStringLiteral("libapp.so")) || !linkLibrary(QStringLiteral("phone_numbers.so"))) {
        qFatal("cannot lay out the application in %s", qPrintable(folder_.path()));
    }
}

void InstalledApp::writeConfig(const QByteArray& text) const
{
    writeConfigFile(QStringLiteral(".env"), text);
}

void InstalledApp::writeConfigFile(const QString& name, const QByteArray& contents) const
{
    writeFile(QDir(folder_.filePath(QStringLiteral("data/config"))).filePath(name), contents);
}

void InstalledApp::start(QProcess& process, bool desktopBus, const QString& platform,
                         const QProcessEnvironment& extra) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = folder_.filePath(QStringLiteral("home"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("HOME"), home);
    // Set explicitly because XDG paths inherited from the machine would take precedence over HOME.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    if (!desktopBus) {
        // Never the developer's own keyring.
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    }
    // Comes last, so the caller's values win: an extra HOME replaces the one above, while the XDG
    // paths stay in this folder.
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(folder_.filePath(QStringLiteral("velmora")), {});
}

} // namespace velmora::test
