#pragma once

// One start-up for the whole test program, as the application makes it, shared by the tests that only
// look at a wired locator. A test that changes what start-up does makes its own.

#include "dependency_injection/init_dependencies.h"
#include "startup_environment.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace velmora::test {

// What the locator held when a feature's registration started, and what the registration added.
struct ModuleStart {
    QString name;
    QStringList registrations;
    bool researchReady = false;
    QStringList registered;
};

// The given features (the real ones by default), each registration run after noting in `starts` what
// the locator holds as it starts, and noting after it what it registered.
std::vector<FeatureEntry> observedFeatures(std::vector<ModuleStart>& starts, const QString& baseUrl,
                                           std::vector<FeatureEntry> features = featureEntries());

struct WiredStartup {
    StartupEnvironment environment;
    // The registrations made before start-up: the platform services and the configuration.
    QStringList registeredBefore;
    std::vector<ModuleStart> starts;
    Result<void> result;
};

// The program's start-up, made before its first test.
WiredStartup& wiredStartup();

// The types of `expected` that `registrations` lacks; empty when it holds them all.
QStringList missingFrom(const QStringList& registrations, const QStringList& expected);
// Whether both types were registered, `first` before `then`.
bool registeredBefore(const QStringList& registrations, const QString& first, const QString& then);

} // namespace velmora::test
