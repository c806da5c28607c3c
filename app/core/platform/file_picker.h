#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

class QWidget;

namespace velmora {

// What a file choice asks the person for.
struct FilePickerRequest {
    // The dialog's title; the platform's own when empty.
    QString title;
    // The name of the offered kind of file ("Images"), shown beside the extensions.
    QString filterName;
    // The extensions offered, lower-case without a dot ("jpg"); empty offers every file.
    QStringList extensions;
    bool allowMultiple = false;
};

// Lets the person choose existing files on this computer with the platform's file dialog. Callers
// still check what they are given: a dialog's filter is a convenience, not a guarantee.
class FilePicker {
public:
    virtual ~FilePicker() = default;

    // The absolute paths of the chosen files; empty when the person cancelled. The dialog is modal to
    // the window `parent` sits in.
    virtual QCoro::Task<QStringList> pickFiles(QWidget* parent, FilePickerRequest request) = 0;
};

} // namespace velmora
