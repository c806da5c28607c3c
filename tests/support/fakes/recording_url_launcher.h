#pragma once

#include "core/platform/url_launcher.h"

#include <QList>
#include <QUrl>

namespace velmora::test {

// Records every address it is asked to open instead of starting an application.
// `accept` decides what the platform would answer.
class RecordingUrlLauncher final : public UrlLauncher {
public:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return accept;
    }

    QList<QUrl> opened;
    bool accept = true;
};

} // namespace velmora::test
