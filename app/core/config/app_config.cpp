/*
 * Holds the settings and their folder once load has run; both readers call requireLoaded first, so
 * a read that comes too early throws and cannot pass for an absent key.
 */
#include "core/config/app_config.h"

#include <QDir>

namespace velmora {

void AppConfig::load(QHash<QString, QString> values, QString directory)
{
    values_ = std::move(values);
    directory_ = std::move(directory);
    loaded_ = true;
}

QString AppConfig::value(const QString& key) const
{
    requireLoaded();
    return values_.value(key);
}

QString AppConfig::resolvePath(const QString& path) const
{
    requireLoaded();
    // A path that is already absolute is returned without the folder.
    return QDir(directory_).absoluteFilePath(path);
}

void AppConfig::requireLoaded() const
{
    if (!loaded_) {
        throw ConfigNotLoaded();
    }
}

} // namespace velmora
