#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace velmora {

// The addresses whose lower-cased form ends with one of the endings, in order.
inline QStringList imageUrlsEndingWith(const QStringList& urls, std::initializer_list<QLatin1StringView> endings)
{
    QStringList valid;
    for (const QString& url : urls) {
        const QString lower = url.toLower();
        for (const QLatin1StringView ending : endings) {
            if (lower.endsWith(ending)) {
                valid.push_back(url);
                break;
            }
        }
    }
    return valid;
}

} // namespace velmora
