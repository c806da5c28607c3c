#pragma once

#include "core/platform/file_picker.h"

namespace velmora {

// The file choice through QFileDialog (the desktop's native dialog where Qt has one).
class DesktopFilePicker final : public FilePicker {
public:
    QCoro::Task<QStringList> pickFiles(QWidget* parent, FilePickerRequest request) override;

    // The dialog's filter line for a request: "Images (*.jpg *.png)"; empty for every file.
    static QString nameFilter(const FilePickerRequest& request);
};

} // namespace velmora
