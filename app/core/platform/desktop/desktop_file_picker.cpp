/*
 * Shows a window-modal open dialog and suspends the caller until it is answered or destroyed.
 * pickFiles() builds the dialog from the request, with nameFilter() supplying its filter line,
 * then waits on one signal that DialogSettled raises for either ending. A cancelled or destroyed
 * dialog gives an empty list.
 */
#include "core/platform/desktop/desktop_file_picker.h"

#include <QCoro/QCoroSignal>
#include <QFileDialog>
#include <QPointer>

namespace velmora {

namespace {

// Tells the waiting choice that its dialog is done: answered, or gone with the window it belonged to
// (a dialog destroyed unanswered never emits `finished`).
class DialogSettled final : public QObject {
    Q_OBJECT
public:
    explicit DialogSettled(QFileDialog* dialog)
    {
        connect(dialog, &QFileDialog::finished, this, &DialogSettled::settled);
        connect(dialog, &QObject::destroyed, this, &DialogSettled::settled);
    }

signals:
    void settled();
};

} // namespace

QString DesktopFilePicker::nameFilter(const FilePickerRequest& request)
{
    if (request.extensions.isEmpty()) {
        return {};
    }
    QStringList patterns;
    for (const QString& extension : request.extensions) {
        patterns.append(QStringLiteral("*.") + extension);
    }
    const QString joined = patterns.join(u' ');
    // The two-argument arg() fills both places in one pass, so a "%2" inside the filter name stays
    // as typed. Without a name, jpg and png give just "*.jpg *.png".
    return request.filterName.isEmpty() ? joined : QStringLiteral("%1 (%2)").arg(request.filterName, joined);
}

QCoro::Task<QStringList> DesktopFilePicker::pickFiles(QWidget* parent, FilePickerRequest request)
{
    QPointer<QFileDialog> dialog = new QFileDialog(parent ? parent->window() : nullptr, request.title);
    dialog->setFileMode(request.allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (const QString filter = nameFilter(request); !filter.isEmpty()) {
        dialog->setNameFilter(filter);
    }
    dialog->setWindowModality(Qt::WindowModal);
    DialogSettled settled(dialog);
    dialog->open();
    co_await qCoro(&settled, &DialogSettled::settled);
    // The parent window may have deleted the dialog during the wait. The QPointer is already null
    // when `destroyed` is emitted, so the dialog must not be touched here.
    if (!dialog) {
        co_return QStringList();
    }
    const QStringList chosen = dialog->result() == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
    dialog->deleteLater();
    co_return chosen;
}

} // namespace velmora

#include "desktop_file_picker.moc"
