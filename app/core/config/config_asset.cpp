/*
 * Locates the settings file beside the executable, parses it and returns it as a loaded AppConfig,
 * or passes the reader's error on unchanged.
 */
#include "core/config/config_asset.h"

#include "core/config/env_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace velmora {

QString configAssetPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/config/.env"));
}

Result<std::shared_ptr<AppConfig>> loadConfigAsset(const QString& path)
{
    auto values = readEnvFile(path);
    if (!values) {
        return std::unexpected(values.error());
    }
    auto config = std::make_shared<AppConfig>();
    // The folder is made absolute here, so a later change of the working directory does not move
    // relative file settings.
    config->load(std::move(*values), QFileInfo(path).absolutePath());
    return config;
}

} // namespace velmora
