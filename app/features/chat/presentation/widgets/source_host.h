#pragma once

#include <QString>
#include <QUrl>

namespace velmora {

// The host line of a source: the host of its address; the whole address when it does not parse,
// and nothing for an address without a host (a relative one).
inline QString sourceHost(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() ? parsed.host() : url;
}

} // namespace velmora
