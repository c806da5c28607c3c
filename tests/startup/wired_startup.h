#pragma once

// One start-up for the whole test program, as the application makes it: ResearchService is one per
// process, so every test that needs a wired locator shares this one.

#include "dependency_injection/init_dependencies.h"
#include "startup_environment.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace velmora::test {

// What the locator held when a module started.
struct ModuleStart {
    QString name;
    QStringList registrations;
    bool researchReady = false;
};

// The real modules, each run after noting in `starts` what the locator holds as it starts.
std::vector<FeatureModule> observedModules(std::vector<ModuleStart>& starts, const QString& baseUrl);

struct WiredStartup {
    StartupEnvironment environment;
    // The registrations made before start-up: the platform services and the configuration.
    QStringList registeredBefore;
    std::vector<ModuleStart> starts;
    Result<void> result;
};

// The program's start-up, made before its first test.
WiredStartup& wiredStartup();

} // namespace velmora::test
