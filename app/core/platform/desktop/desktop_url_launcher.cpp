/*
 * Passes the address unchanged to Qt's desktop services.
 */
#include "core/platform/desktop/desktop_url_launcher.h"

#include <QDesktopServices>

namespace velmora {

bool DesktopUrlLauncher::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace velmora
