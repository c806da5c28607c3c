#include "core/utils/download_directory.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStandardPaths>

namespace velmora::helpers {
namespace {

Q_LOGGING_CATEGORY(lcDownloads, "velmora.downloads")

bool isForbidden(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringView(u"\\/:*?\"<>|").contains(c);
}

// Windows opens the device, not a file, for these names, with or without an extension.
bool isReservedDeviceName(const QString& name)
{
    static const QRegularExpression reserved(QStringLiteral(R"(^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])(\..*)?$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name).hasMatch();
}

QString childOf(const QString& parent, const QString& name)
{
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
    QString cleaned = name.trimmed();
    for (QChar& c : cleaned) {
        if (isForbidden(c)) {
            c = u'_';
        }
    }
    while (!cleaned.isEmpty() && (cleaned.back() == u'.' || cleaned.back().isSpace())) {
        cleaned.chop(1);
    }
    if (cleaned.isEmpty()) {
        return QStringLiteral("Downloads");
    }
    if (isReservedDeviceName(cleaned)) {
        cleaned.prepend(u'_');
    }
    return cleaned;
}

Result<QString> ensureDir(const QString& folder)
{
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
    if (documents.isEmpty()) {
        return fail(FailureKind::Storage, QStringLiteral("There is no documents folder to download into"));
    }
    return ensureDir(childOf(documents, name));
}

} // namespace velmora::helpers
