#pragma once

// The built application laid out afresh in a temporary folder, the way an installation looks: the
// host executable, data/ with the application library and the configuration asset. Its processes
// run offscreen with a home of their own (boxes, preferences) and, unless asked, no desktop bus.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace velmora::test {

class InstalledApp {
public:
    InstalledApp();

    // Writes data/config/.env.
    void writeConfig(const QByteArray& text) const;
    // Writes a file beside the configuration asset.
    void writeConfigFile(const QString& name, const QByteArray& contents) const;

    // Starts the application; its output and errors are merged. With `desktopBus`, it reaches this
    // process's D-Bus session (the secure store) instead of none. Offscreen, or on the X display of
    // this process's DISPLAY with `xcb`; `extra` adds to or overrides its environment (its language).
    void start(QProcess& process, bool desktopBus = false, const QString& platform = QStringLiteral("offscreen"),
               const QProcessEnvironment& extra = {}) const;

    QString dataHome() const { return folder_.filePath(QStringLiteral("home/.local/share")); }

private:
    QTemporaryDir folder_;
};

} // namespace velmora::test
