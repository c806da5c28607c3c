/*
 * Keeps the gallery's views and their widths in two maps under the same names, each built on first
 * use, so a registration during static initialization finds it ready. A repeated name throws
 * before its widths are touched.
 */
#include "gallery.h"

#include <stdexcept>

namespace velmora::gallery {

namespace {

std::map<QString, Builder>& registry()
{
    static std::map<QString, Builder> views;
    return views;
}

std::map<QString, std::vector<int>>& widthRegistry()
{
    static std::map<QString, std::vector<int>> widths;
    return widths;
}

} // namespace

bool add(const QString& name, Builder builder, std::vector<int> widths)
{
    if (!registry().emplace(name, std::move(builder)).second) {
        throw std::logic_error("two gallery views are named " + name.toStdString());
    }
    widthRegistry()[name] = std::move(widths);
    return true;
}

const std::vector<int>& widthsOf(const QString& name)
{
    // An unknown name yields an empty list, which then stays in the map.
    return widthRegistry()[name];
}

const std::map<QString, Builder>& views()
{
    return registry();
}

} // namespace velmora::gallery
