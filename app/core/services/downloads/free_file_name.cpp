/*
 * Gives a finished temporary file its final name without replacing anybody else's file. Each
 * candidate name is first claimed by creating an empty file, and the temporary file is then
 * renamed over that placeholder. A taken name leads to the next number; another error ends the
 * search.
 */
#include "core/services/downloads/free_file_name.h"

#include "core/services/downloads/download_index.h"
#include "core/utils/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace velmora {
namespace {

// UTF-16 carries every character of the name; a narrow string would be read in the system's code
// page on Windows.
std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

bool isTaken(const QString& path)
{
    const QFileInfo entry(path);
    // exists follows links and is false for a broken one, although the link still occupies the
    // name.
    return entry.exists() || entry.isSymLink();
}

} // namespace

Result<QString> moveToFreeName(const QString& temporaryPath, const QString& folder, const QString& wantedName)
{
    const QString home = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString name = helpers::sanitizeFileName(wantedName);
    const helpers::SplitName parts = helpers::splitExtension(name);
    for (int number = 0; number <= kLastFreeNameNumber; ++number) {
        const QString candidate = QDir(home).filePath(
            number == 0 ? name : QStringLiteral("%1 (%2)%3").arg(parts.base).arg(number).arg(parts.extension));
        // A name holding a separator would change the candidate's parent folder, which must stay
        // exactly home.
        if (QDir::cleanPath(QFileInfo(candidate).absolutePath()) != home) {
            return fail(FailureKind::Storage, QStringLiteral("the name %1 leaves the download folder").arg(name));
        }
        if (DownloadIndex::isIndexName(QFileInfo(candidate).fileName())) {
            continue;
        }
        QFile reservation(candidate);
        if (!reservation.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Tells an occupied name from a failure such as a missing write permission, which
            // would otherwise be repeated for all 5001 candidates.
            if (isTaken(candidate)) {
                continue;
            }
            return fail(FailureKind::Storage,
                        QStringLiteral("cannot create %1: %2").arg(QDir::toNativeSeparators(candidate), reservation.errorString()));
        }
        // Closed before the rename, because Windows does not replace a file that is held open this
        // way.
        reservation.close();
        // The reservation is ours alone: replacing it is one atomic step, after which the name holds
        // the whole file.
        std::error_code error;
        std::filesystem::rename(nativePath(temporaryPath), nativePath(candidate), error);
        if (error) {
            // Without this the empty placeholder would stay behind and keep the name occupied.
            QFile::remove(candidate);
            return fail(FailureKind::Storage, QStringLiteral("cannot move the download to %1: %2")
                                                  .arg(QDir::toNativeSeparators(candidate), QString::fromStdString(error.message())));
        }
        return candidate;
    }
    return fail(FailureKind::Storage,
                QStringLiteral("every name up to \"%1 (%2)%3\" is taken").arg(parts.base).arg(kLastFreeNameNumber).arg(parts.extension));
}

} // namespace velmora
