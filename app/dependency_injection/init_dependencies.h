#pragma once

#include "core/error/failure.h"
#include "dependency_injection/feature_entry.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

#include <functional>
#include <vector>

namespace velmora {

class ServiceLocator;

Q_DECLARE_LOGGING_CATEGORY(lcStartup)

// Every feature, in the order start-up registers them: each may use what the earlier ones registered.
std::vector<FeatureEntry> featureEntries();

// The core registrations, each step finished before the next: the box store in its default
// folder, then SecureStorageService and the initialised ResearchService, so the server clients exist
// before anything that uses them is registered. Reads the loaded AppConfig and the platform services
// from the locator. Fails with the configuration's error (for example "Environment variables
// RESEARCH_ERP or MS_DB are not properly set.").
QCoro::Task<Result<void>> initServices(ServiceLocator& locator);

// Fills the locator: initServices, then every feature in order (its box opened, then its
// registration), then the router. Stops at the first step that fails, with that step's failure: a
// box that cannot be opened stops start-up.
QCoro::Task<Result<void>> initDependencies(ServiceLocator& locator,
                                           std::vector<FeatureEntry> features = featureEntries());

} // namespace velmora
