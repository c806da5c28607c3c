/*
 * Shares files and text through a dialog whose three actions run on the desktop itself. share()
 * first checks the window and the files, then packs each action as a callback for the options
 * panel and suspends until the dialog closes. The value the dialog closes with becomes the
 * outcome. The save dialog and the folder launcher come from Dependencies, so both can be
 * replaced.
 */
#include "core/platform/desktop/desktop_share_service.h"

#include "core/common/modals/v_alert_dialog.h"
#include "core/l10n/core_texts.h"
#include "core/platform/desktop/share_options_panel.h"
#include "core/platform/file_launcher.h"
#include "core/utils/notify_user.h"
#include "dependency_injection/service_locator.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMimeData>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

namespace velmora {
namespace {

Q_LOGGING_CATEGORY(lcShare, "velmora.share")

QString askWhereToSave(QWidget* parent, const QString& suggestedPath)
{
    return QFileDialog::getSaveFileName(parent, l10n(parent).core().shareSaveCopy(), suggestedPath);
}

std::shared_ptr<FileLauncher> registeredLauncher()
{
    // Looked up when a folder is to be shown, not when the service is built, so the launcher may
    // be registered later.
    return sl().get<FileLauncher>();
}

// The copy replaces a file the person chose to replace in the save dialog, never the shared file.
bool saveCopy(const QString& file, const QString& target)
{
    // An empty target means the save dialog was cancelled, which counts as not saved.
    if (target.isEmpty()) {
        return false;
    }
    // Saving a file onto itself is already done. Without this check the removal below would delete
    // the shared file. Canonical paths also see through symbolic links; a target that does not
    // exist yet has an empty one and cannot match an existing file.
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(file).canonicalFilePath()) {
        return true;
    }
    // QFile::copy() refuses to overwrite, so an existing target has to go first.
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        qCWarning(lcShare).noquote() << QStringLiteral("[Share] ⚠️ could not replace %1").arg(target);
        return false;
    }
    if (!QFile::copy(file, target)) {
        qCWarning(lcShare).noquote() << QStringLiteral("[Share] ⚠️ could not copy the file to %1").arg(target);
        return false;
    }
    return true;
}

} // namespace

DesktopShareService::DesktopShareService() : DesktopShareService(Dependencies{}) {}

DesktopShareService::DesktopShareService(Dependencies dependencies) : dependencies_(std::move(dependencies))
{
    // Each missing dependency gets its default separately, so a caller may supply just one of
    // them.
    if (!dependencies_.chooseSaveLocation) {
        dependencies_.chooseSaveLocation = askWhereToSave;
    }
    if (!dependencies_.launcher) {
        dependencies_.launcher = registeredLauncher;
    }
}

QCoro::Task<Result<ShareOutcome>> DesktopShareService::share(QWidget* parent, ShareRequest request)
{
    if (!parent) {
        co_return fail(FailureKind::Unexpected, QStringLiteral("no window to share from"));
    }
    // Every file is checked before the dialog opens, so one missing file fails the whole request
    // and no action is offered.
    for (const QString& file : std::as_const(request.files)) {
        if (!QFileInfo(file).isFile()) {
            co_return fail(FailureKind::Storage, QStringLiteral("no file to share at %1").arg(file));
        }
    }
    // The actions run later, from the panel. They hold copies and a guarded pointer, so they
    // depend neither on this service nor on the window still existing.
    const QPointer<QWidget> context(parent);
    const Dependencies dependencies = dependencies_;
    ShareOptionsPanel::Actions actions{
        .saveCopy =
            [context, dependencies, files = request.files] {
                const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
                bool saved = true;
                for (const QString& file : files) {
                    const QString target =
                        dependencies.chooseSaveLocation(context, QDir(documents).filePath(QFileInfo(file).fileName()));
                    // saveCopy() stands before the `&&` so that it runs for every file. With three
                    // files and the second cancelled, the third is still offered, and the result
                    // is false.
                    saved = saveCopy(file, target) && saved;
                }
                return saved;
            },
        .showInFolder =
            [dependencies, files = request.files] {
                const std::shared_ptr<FileLauncher> launcher = dependencies.launcher();
                // The folder is that of the first file: /docs/a.pdf opens /docs. A null launcher
                // counts as failure.
                return launcher && launcher->openPath(QFileInfo(files.front()).absolutePath());
            },
        .copy =
            [context, request] {
                auto* data = new QMimeData;
                QList<QUrl> urls;
                for (const QString& file : request.files) {
                    urls.append(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
                }
                // A request with text alone puts no file list on the clipboard.
                if (!urls.isEmpty()) {
                    data->setUrls(urls);
                }
                data->setText(request.text);
                // The clipboard takes ownership of the data, so it is not deleted here.
                QApplication::clipboard()->setMimeData(data);
                if (context) {
                    helpers::notifyUser(context, l10n(context).core().shareCopied(), {.type = FlushBarType::success});
                }
                return true;
            },
    };
    auto* panel = new ShareOptionsPanel(request, std::move(actions));
    const std::any closedWith = co_await vShowAlertDialog(panel, parent, {.barrierDismissible = true});
    // The pointer form of any_cast gives null for an empty or different value instead of throwing,
    // so a dialog closed without an outcome counts as dismissed.
    if (const auto* outcome = std::any_cast<ShareOutcome>(&closedWith)) {
        co_return *outcome;
    }
    co_return ShareOutcome::dismissed;
}

} // namespace velmora
