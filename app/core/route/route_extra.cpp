/*
 * Checks the argument object once, at construction, then looks up keys and words the errors for
 * the reader's templates.
 */
#include "core/route/route_extra.h"

namespace velmora {

ArgumentReader::ArgumentReader(RouteExtra extra, Manner manner, QString path)
    : extra_(std::move(extra)), path_(std::move(path))
{
    // A tolerant reader without a map passes, and find then returns null whatever the key.
    if (!extra_.map() && manner == Manner::strict) {
        throw RouteArgumentError(QStringLiteral("%1 takes a map of arguments").arg(path_).toStdString());
    }
}

const std::any* ArgumentReader::find(const QString& key) const
{
    const ArgumentMap* map = extra_.map();
    if (!map) {
        return nullptr;
    }
    const auto it = map->find(key);
    // Points into extra_, so it lasts only as long as the reader.
    return it == map->end() ? nullptr : &it->second;
}

std::string ArgumentReader::describe(const QString& key, const char* problem) const
{
    return QStringLiteral("%1: the argument \"%2\" %3").arg(path_, key, QLatin1String(problem)).toStdString();
}

} // namespace velmora
