#pragma once

#include <QString>

namespace velmora::helpers {

// What openLocalFile asked the platform to open.
enum class OpenedAs {
    File,    // the file itself, with its default application
    Folder,  // the folder that holds it, in the file manager
    Nothing, // no file there
};

// The one way the application opens a local file, through the registered FileLauncher. Only
// documents and pictures are opened (pdf, office and OpenDocument files without macros, text, csv
// and common image types, by the lower-cased extension of the file a link resolves to); a file whose
// content or permissions make it a program is not, whatever its name. Anything else (programs,
// scripts, shortcuts, web pages) is shown in its folder instead, so a downloaded file can never run.
// A path that holds no file opens nothing. The platform's answer is logged, not returned.
OpenedAs openLocalFile(const QString& path);

// Whether openLocalFile would open the file itself.
bool isSafeToOpen(const QString& path);

} // namespace velmora::helpers
