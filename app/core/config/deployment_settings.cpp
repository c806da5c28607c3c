/*
 * Looks up one setting in the registered AppConfig, checking the registration first and catching
 * ConfigNotLoaded, so callers can ask at any stage of start-up.
 */
#include "core/config/deployment_settings.h"

#include "core/config/app_config.h"
#include "dependency_injection/service_locator.h"

namespace velmora {

QString deploymentSetting(const char* key)
{
    if (!sl().isRegistered<AppConfig>()) {
        return {};
    }
    try {
        return sl().get<AppConfig>()->value(QString::fromLatin1(key)).trimmed();
    } catch (const ConfigNotLoaded&) {
        return {};
    }
}

} // namespace velmora
