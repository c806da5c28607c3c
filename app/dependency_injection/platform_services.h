#pragma once

#include <QLoggingCategory>
#include <QString>

#include <functional>
#include <vector>

namespace velmora {

class ServiceLocator;

Q_DECLARE_LOGGING_CATEGORY(lcPlatformServices)

// One platform service: its name for the log, and how it puts its implementation into the locator.
struct PlatformServiceRegistration {
    QString name;
    std::function<void(ServiceLocator&)> registerInto;
};

// The desktop implementations of the platform services the application uses.
std::vector<PlatformServiceRegistration> desktopPlatformServices();

// Registers each service in its own guard, before start-up uses them: one that fails writes one log
// line naming it and the error, and the others are still registered.
void registerPlatformServices(ServiceLocator& locator,
                              const std::vector<PlatformServiceRegistration>& services = desktopPlatformServices());

} // namespace velmora
