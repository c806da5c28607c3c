#pragma once

#include "core/platform/file_launcher.h"

namespace velmora {

// Opens local paths with the desktop's handler (xdg-open on Linux, the shell on Windows).
class DesktopFileLauncher final : public FileLauncher {
public:
    bool openPath(const QString& absolutePath) override;
};

} // namespace velmora
