#pragma once

#include "core/platform/url_launcher.h"

namespace velmora {

// Hands addresses to the desktop's handler (xdg-open on Linux, the shell on Windows).
class DesktopUrlLauncher final : public UrlLauncher {
public:
    bool openUrl(const QUrl& url) override;
};

} // namespace velmora
