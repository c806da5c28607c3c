#pragma once

#include "core/config/app_config.h"
#include "core/error/failure.h"

#include <QString>

#include <memory>

namespace velmora {

// Where the configuration asset ".env" is shipped: data/config/.env beside the executable.
QString configAssetPath();

// The settings of the asset at `path`, loaded; file settings in it start at the asset's folder.
// A missing, empty or malformed asset is a failure naming it.
Result<std::shared_ptr<AppConfig>> loadConfigAsset(const QString& path = configAssetPath());

} // namespace velmora
