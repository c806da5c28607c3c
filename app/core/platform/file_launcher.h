#pragma once

#include <QString>

namespace velmora {

// Hands a local file or folder to the operating system, which opens it with the application the
// user chose for its type (a folder in the file manager). It decides nothing: openLocalFile
// (core/utils/open_local_file.h) decides which files may be opened this way.
class FileLauncher {
public:
    virtual ~FileLauncher() = default;

    // True when the platform accepted the path, false when it reported that opening failed.
    virtual bool openPath(const QString& absolutePath) = 0;
};

} // namespace velmora
