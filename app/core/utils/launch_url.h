#pragma once

#include <QString>

namespace velmora::helpers {

// Opens a web or mail address in the user's external application through the registered
// UrlLauncher. Only http, https and mailto addresses are opened: any other scheme (file:, smb:,
// custom protocol handlers) could start local programs or reach local files from a link the
// server or another user wrote, so it is refused with a log line. Nothing reaches the caller.
void vLaunchUrl(const QString& address);

} // namespace velmora::helpers
