/*
 * Picks the folder that downloads go into and makes sure it exists. The application's name,
 * cleaned to one path component, becomes a child of a parent taken from a chain of platform
 * locations. If that child cannot be created, the failure is logged and the documents folder is
 * tried, whose failure goes to the caller.
 */
#include "core/utils/download_directory.h"

#include "core/utils/file_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QStandardPaths>

namespace velmora::helpers {
namespace {

Q_LOGGING_CATEGORY(lcDownloads, "velmora.downloads")

QString childOf(const QString& parent, const QString& name)
{
    // cleanPath also resolves "..", so a name must be a literal or already sanitized, or it could
    // climb out of the parent.
    return QDir::cleanPath(parent + u'/' + name);
}

QString preferredParent()
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (!downloads.isEmpty()) {
        return downloads;
    }
    const QString profile = qEnvironmentVariable("USERPROFILE");
    if (!profile.isEmpty()) {
        return childOf(profile, QStringLiteral("Downloads"));
    }
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

QString getAppName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("App") : name;
}

QString sanitizeFolderName(const QString& name)
{
    return safeNameComponent(name, QStringLiteral("Downloads"));
}

Result<QString> ensureDir(const QString& folder)
{
    // A plain file with this name does not count as an existing folder; mkpath then fails too and
    // the caller gets the failure.
    if (QDir(folder).exists() || QDir().mkpath(folder)) {
        return folder;
    }
    return fail(FailureKind::Storage, QStringLiteral("Could not create the folder %1").arg(QDir::toNativeSeparators(folder)));
}

Result<QString> getDownloadDirectory()
{
    const QString name = sanitizeFolderName(getAppName());
    const QString preferred = preferredParent();
    if (!preferred.isEmpty()) {
        if (Result<QString> folder = ensureDir(childOf(preferred, name))) {
            return folder;
        } else {
            qCWarning(lcDownloads).noquote() << QStringLiteral("Error getting download directory: ") + folder.error().message;
        }
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty parent would make childOf give "/App", a folder at the root.
    if (documents.isEmpty()) {
        return fail(FailureKind::Storage, QStringLiteral("There is no documents folder to download into"));
    }
    return ensureDir(childOf(documents, name));
}

} // namespace velmora::helpers
