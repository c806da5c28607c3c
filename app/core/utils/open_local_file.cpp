/*
 * Decides whether a path may be opened itself or just shown in its folder, then asks the
 * registered FileLauncher to do it. openLocalFile first resolves links, and isSafeToOpen judges
 * the resolved file by extension, permissions and content. A file that fails one of these checks
 * has its folder opened instead. Launcher failures end in the log.
 */
#include "core/utils/open_local_file.h"

#include "core/error/exceptions.h"
#include "core/platform/file_launcher.h"
#include "core/utils/file_names.h"
#include "dependency_injection/service_locator.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QMimeDatabase>

#include <set>

namespace velmora::helpers {
namespace {

Q_LOGGING_CATEGORY(lcOpenFile, "velmora.files")

// Documents and pictures whose default applications only show them. Macro-enabled office files
// (docm, xlsm...), web pages and vector pictures (which may carry scripts) are left out.
const std::set<QString> kOpenableExtensions = {
    QStringLiteral("pdf"),  QStringLiteral("doc"),  QStringLiteral("docx"), QStringLiteral("odt"),
    QStringLiteral("rtf"),  QStringLiteral("xls"),  QStringLiteral("xlsx"), QStringLiteral("ods"),
    QStringLiteral("ppt"),  QStringLiteral("pptx"), QStringLiteral("odp"),  QStringLiteral("txt"),
    QStringLiteral("md"),   QStringLiteral("csv"),  QStringLiteral("png"),  QStringLiteral("jpg"),
    QStringLiteral("jpeg"), QStringLiteral("gif"),  QStringLiteral("webp"), QStringLiteral("bmp"),
    QStringLiteral("tif"),  QStringLiteral("tiff"),
};

// Content that a desktop may run when asked to open it, whatever the file is called.
bool looksLikeAProgram(const QString& path)
{
    // Matching by content ignores the name, so a shell script renamed to "notes.txt" is still
    // judged by its bytes.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent);
    for (const char* program : {"application/x-executable", "application/x-sharedlib", "application/x-shellscript",
                                "application/x-ms-dos-executable", "application/x-msdownload", "application/x-desktop",
                                "application/x-pie-executable", "application/x-mach-binary"}) {
        // True for the type itself as well as for types derived from it.
        if (type.inherits(QLatin1String(program))) {
            return true;
        }
    }
    return false;
}

bool isExecutable(const QFileInfo& file)
{
    // One execute bit is enough, even if it does not apply to the current user.
    return file.permission(QFile::ExeOwner) || file.permission(QFile::ExeGroup) || file.permission(QFile::ExeOther);
}

} // namespace

bool isSafeToOpen(const QString& path)
{
    // Resolving links first means that a link "report.pdf" to "run.sh" is judged as "run.sh". A
    // missing file resolves to an empty path, which then fails isFile().
    const QFileInfo file(QFileInfo(path).canonicalFilePath());
    // The checks stop at the first failure, so the content is read last and just for files that
    // passed the others.
    return file.isFile() && kOpenableExtensions.contains(fileExtension(file.fileName())) && !isExecutable(file)
        && !looksLikeAProgram(file.filePath());
}

OpenedAs openLocalFile(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty() || !QFileInfo(target).isFile()) {
        // Logs the path as given, because the resolved one is empty when nothing exists there.
        qCDebug(lcOpenFile).noquote() << QStringLiteral("[Files] no file to open at %1").arg(path);
        return OpenedAs::Nothing;
    }
    const bool asFile = isSafeToOpen(target);
    // The folder is that of the resolved file, not the one holding the link.
    const QString opened = asFile ? target : QFileInfo(target).absolutePath();
    if (!asFile) {
        qCWarning(lcOpenFile).noquote() << QStringLiteral("[Files] ⚠️ %1 is not a document: its folder is shown instead")
                                               .arg(QFileInfo(target).fileName());
    }
    try {
        if (!sl().get<FileLauncher>()->openPath(opened)) {
            qCDebug(lcOpenFile).noquote() << QStringLiteral("Could not open ") + opened;
        }
    } catch (...) {
        qCDebug(lcOpenFile).noquote() << QStringLiteral("Error opening file: ") + errorText(std::current_exception());
    }
    // Tells what was asked for: File is returned even when the launcher refused or threw.
    return asFile ? OpenedAs::File : OpenedAs::Folder;
}

} // namespace velmora::helpers
