/*
 * Turns a local path into a file URL and hands it to Qt's desktop services.
 */
#include "core/platform/desktop/desktop_file_launcher.h"

#include <QDesktopServices>
#include <QUrl>

namespace velmora {

bool DesktopFileLauncher::openPath(const QString& absolutePath)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
}

} // namespace velmora
