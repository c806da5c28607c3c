/*
 * Collects the page shots in a map built on first use, because the files under pages/ register
 * during static initialization in no fixed order. A name repeated within one group throws, which
 * ends the program there; different groups may share a name.
 */
#include "page_shots.h"

#include <stdexcept>

namespace velmora::gallery {

namespace {

std::map<QString, std::map<QString, PageShot>>& registry()
{
    static std::map<QString, std::map<QString, PageShot>> shots;
    return shots;
}

} // namespace

bool addPageShot(const QString& group, const QString& name, PageShot shot)
{
    if (!registry()[group].emplace(name, std::move(shot)).second) {
        throw std::logic_error("two page shots are named " + (group + QLatin1Char('/') + name).toStdString());
    }
    return true;
}

const std::map<QString, std::map<QString, PageShot>>& pageShots()
{
    return registry();
}

} // namespace velmora::gallery
