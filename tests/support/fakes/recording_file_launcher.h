#pragma once

#include "core/platform/file_launcher.h"

#include <QStringList>

namespace velmora::test {

// Records every path it is asked to open instead of starting an application.
// `accept` decides what the platform would answer.
class RecordingFileLauncher final : public FileLauncher {
public:
    bool openPath(const QString& absolutePath) override
    {
        opened.append(absolutePath);
        return accept;
    }

    QStringList opened;
    bool accept = true;
};

} // namespace velmora::test
