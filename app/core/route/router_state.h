#pragma once

#include "core/route/route_extra.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace velmora {

// One location as the router sees it: its full text, its path (without the query), its query, and
// the argument object it was shown with.
struct RouterState {
    QString location;
    QString path;
    QString query;
    RouteExtra extra;

    static RouterState at(const QString& location, RouteExtra extra = {});

    // The decoded value of a query parameter; none when the query lacks it.
    std::optional<QString> queryValue(const QString& name) const;
};

// `path` with one query parameter, its value written with the standard query encoding ("@" is "%40").
QString locationWithQuery(const QString& path, const QString& name, const QString& value);
// `path` with query parameters in the order given, each encoded as above.
QString locationWithQuery(const QString& path, const std::vector<std::pair<QString, QString>>& parameters);

// The location as a log line may show it: the values of query parameters that carry a secret (the
// password reset token) are written as "***".
QString loggableLocation(const QString& location);

} // namespace velmora
