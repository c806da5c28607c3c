/*
 * Splits a location into path and query and puts one together again. The query stays encoded in
 * RouterState and is decoded only when a value is asked for; what locationWithQuery writes,
 * queryValue reads back. loggableLocation uses the same split and the same key decoding to mask
 * chosen values, so an encoded key is still recognised.
 */
#include "core/route/router_state.h"

#include <QStringList>
#include <QUrl>

namespace velmora {

namespace {

QString decodeQueryPart(QString part)
{
    // The plus signs go first, so that an encoded plus survives: "a%2Bb+c" becomes "a+b c".
    part.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(part.toUtf8());
}

} // namespace

RouterState RouterState::at(const QString& location, RouteExtra extra)
{
    const qsizetype mark = location.indexOf(QLatin1Char('?'));
    QString path = mark < 0 ? location : location.left(mark);
    const qsizetype fragment = path.indexOf(QLatin1Char('#'));
    if (fragment >= 0) {
        path.truncate(fragment);
    }
    QString query = mark < 0 ? QString() : location.mid(mark + 1);
    const qsizetype queryFragment = query.indexOf(QLatin1Char('#'));
    if (queryFragment >= 0) {
        query.truncate(queryFragment);
    }
    return {location, path, query, std::move(extra)};
}

std::optional<QString> RouterState::queryValue(const QString& name) const
{
    for (const QString& pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString key = decodeQueryPart(equals < 0 ? pair : pair.left(equals));
        if (key == name) {
            // A key without "=" counts as present but empty, not missing. Only the first "="
            // splits, so "a=1=2" gives "1=2", and of repeated keys the first wins.
            return equals < 0 ? QString() : decodeQueryPart(pair.mid(equals + 1));
        }
    }
    return std::nullopt;
}

QString locationWithQuery(const QString& path, const QString& name, const QString& value)
{
    return locationWithQuery(path, {{name, value}});
}

QString locationWithQuery(const QString& path, const std::vector<std::pair<QString, QString>>& parameters)
{
    QStringList pairs;
    for (const auto& [name, value] : parameters) {
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(name)) + QLatin1Char('=')
                     + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    return pairs.isEmpty() ? path : path + QLatin1Char('?') + pairs.join(QLatin1Char('&'));
}

QString loggableLocation(const QString& location)
{
    static const QStringList secretKeys{QStringLiteral("signup_token")};
    const RouterState state = RouterState::at(location);
    if (state.query.isEmpty()) {
        return location;
    }
    QStringList pairs;
    for (const QString& pair : state.query.split(QLatin1Char('&'))) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString key = decodeQueryPart(equals < 0 ? pair : pair.left(equals));
        pairs << (secretKeys.contains(key) ? (equals < 0 ? pair : pair.left(equals)) + QStringLiteral("=***") : pair);
    }
    // Rebuilt from the split parts, so a fragment is dropped when there is a query.
    return state.path + QLatin1Char('?') + pairs.join(QLatin1Char('&'));
}

} // namespace velmora
