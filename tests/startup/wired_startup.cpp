#include "wired_startup.h"

#include "core/services/research/api/api_client.h"
#include "core/services/research/api/auth_client.h"
#include "core/services/research/api/database_client.h"
#include "core/services/research/research_service.h"

#include "async.h"

#include <gtest/gtest.h>

namespace velmora::test {

namespace {

bool researchReady(ServiceLocator& locator, const QString& baseUrl)
{
    if (!locator.isRegistered<ResearchService>()) {
        return false;
    }
    const auto research = locator.get<ResearchService>();
    try {
        research->authClient();
        research->databaseClient();
        return research->apiClient().baseUrl() == baseUrl;
    } catch (const std::logic_error&) {
        return false;
    }
}

WiredStartup* wired = nullptr;

// Made before the first test and gone after the last, while the application object still lives.
class WiredStartupEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        wired = new WiredStartup;
        wired->registeredBefore = wired->environment.locator.registrationOrder();
        wired->result = test::await(initDependencies(
            wired->environment.locator,
            observedModules(wired->starts, wired->environment.standin.baseUrl().toString())));
    }

    void TearDown() override
    {
        delete wired;
        wired = nullptr;
    }
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new WiredStartupEnvironment);

} // namespace

std::vector<FeatureModule> observedModules(std::vector<ModuleStart>& starts, const QString& baseUrl)
{
    std::vector<FeatureModule> modules = featureModules();
    for (FeatureModule& module : modules) {
        module.init = [&starts, baseUrl, name = module.name, init = module.init](ServiceLocator& locator) {
            starts.push_back({QString::fromLatin1(name), locator.registrationOrder(), researchReady(locator, baseUrl)});
            return init(locator);
        };
    }
    return modules;
}

WiredStartup& wiredStartup()
{
    return *wired;
}

} // namespace velmora::test
