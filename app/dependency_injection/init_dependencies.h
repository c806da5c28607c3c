#pragma once

#include "core/error/failure.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

#include <functional>
#include <vector>

namespace velmora {

class ServiceLocator;

Q_DECLARE_LOGGING_CATEGORY(lcStartup)

// One feature module of start-up, by name.
struct FeatureModule {
    const char* name;
    std::function<QCoro::Task<Result<void>>(ServiceLocator&)> init;
};

// The feature modules in the order start-up runs them: each may use what the earlier ones registered.
std::vector<FeatureModule> featureModules();

// The core registrations, each step finished before the next: the box store in its default
// folder, then SecureStorageService and the initialised ResearchService, so the server clients exist
// before anything that uses them is registered. Reads the loaded AppConfig and the platform services
// from the locator. Fails with the configuration's error (for example "Environment variables
// RESEARCH_ERP or MS_DB are not properly set.").
QCoro::Task<Result<void>> initServices(ServiceLocator& locator);

// Fills the locator: initServices, then every module in order, then the router. Stops at the first
// step that fails, with that step's failure.
QCoro::Task<Result<void>> initDependencies(ServiceLocator& locator,
                                           std::vector<FeatureModule> modules = featureModules());

} // namespace velmora
