#pragma once

#include "core/platform/share_service.h"

#include <functional>
#include <memory>

namespace velmora {

class FileLauncher;

// The desktop has no share sheet of its own here: a small dialog offers "Save a copy…" (the files,
// where the person chooses), "Show in folder" (the file manager) and "Copy" (the files and the text to
// the clipboard). Closing it shares nothing and is no failure.
class DesktopShareService final : public ShareService {
public:
    struct Dependencies {
        // Where a copy goes, asked of the person: the platform's save dialog; empty when cancelled.
        std::function<QString(QWidget* parent, const QString& suggestedPath)> chooseSaveLocation;
        // Opens the folder; the registered one when none.
        std::function<std::shared_ptr<FileLauncher>()> launcher;
    };

    DesktopShareService();
    explicit DesktopShareService(Dependencies dependencies);

    QCoro::Task<Result<ShareOutcome>> share(QWidget* parent, ShareRequest request) override;

private:
    Dependencies dependencies_;
};

} // namespace velmora
