#include "gallery.h"

#include <stdexcept>

namespace velmora::gallery {

namespace {

std::map<QString, Builder>& registry()
{
    static std::map<QString, Builder> views;
    return views;
}

} // namespace

bool add(const QString& name, Builder builder)
{
    if (!registry().emplace(name, std::move(builder)).second) {
        throw std::logic_error("two gallery views are named " + name.toStdString());
    }
    return true;
}

const std::map<QString, Builder>& views()
{
    return registry();
}

} // namespace velmora::gallery
