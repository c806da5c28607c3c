#include "root/root_providers.h"

#include "core/platform/notification_permission.h"

namespace velmora {

template <>
std::shared_ptr<NotificationProvider> RootProviders::create<NotificationProvider>()
{
    return std::make_shared<NotificationProvider>(locator_.get<NotificationPermission>());
}

template <>
std::shared_ptr<ThemeProvider> RootProviders::create<ThemeProvider>()
{
    return std::make_shared<ThemeProvider>();
}

template <>
std::shared_ptr<LanguageProvider> RootProviders::create<LanguageProvider>()
{
    return std::make_shared<LanguageProvider>();
}

} // namespace velmora
