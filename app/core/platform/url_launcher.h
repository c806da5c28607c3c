#pragma once

#include <QUrl>

namespace velmora {

// Opens an address in the user's external application (the default browser, the mail client).
// The platform decides which application; callers decide which addresses may be opened.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;

    // True when the platform accepted the address, false when it reported that opening failed.
    virtual bool openUrl(const QUrl& url) = 0;
};

} // namespace velmora
