/*
 * Runs the application's start-up once for the whole test program and keeps the outcome for tests
 * to read. A global googletest environment creates the WiredStartup, notes what its locator
 * already holds, then awaits initDependencies with feature entries wrapped by observedFeatures,
 * whose wrappers append to `starts` as the registrations run. Tests get the outcome from
 * wiredStartup(), which may be called only between that environment's SetUp and TearDown, and
 * compare registration lists with the two helpers at the end.
 */
#include "wired_startup.h"

#include "core/services/research/api/api_client.h"
#include "core/services/research/api/auth_client.h"
#include "core/services/research/api/database_client.h"
#include "core/services/research/research_service.h"

#include "async.h"

#include <gtest/gtest.h>

namespace velmora::test {

namespace {

// The first two clients are asked for only to see whether they throw: a std::logic_error from an
// accessor counts as not ready, while other exceptions pass through.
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
            observedFeatures(wired->starts, wired->environment.standin.baseUrl().toString())));
    }

    void TearDown() override
    {
        delete wired;
        wired = nullptr;
    }
};

// googletest takes ownership of the environment and deletes it.
[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new WiredStartupEnvironment);

} // namespace

std::vector<FeatureEntry> observedFeatures(std::vector<ModuleStart>& starts, const QString& baseUrl,
                                           std::vector<FeatureEntry> features)
{
    for (FeatureEntry& feature : features) {
        // The closure copies the original registration before the assignment replaces it, but
        // refers to `starts`, which must outlive the returned entries.
        feature.registration = [&starts, baseUrl, name = feature.name,
                                registration = feature.registration](ServiceLocator& locator, const std::shared_ptr<Box>& box) {
            const QStringList before = locator.registrationOrder();
            starts.push_back({QString::fromLatin1(name), before, researchReady(locator, baseUrl), {}});
            // An index stays good if `starts` grows during the registration, where a reference
            // could dangle.
            const std::size_t index = starts.size() - 1;
            if (registration) {
                registration(locator, box);
            }
            // Relies on the order only growing at its end: with 5 types before and 7 after, the
            // last two are kept.
            starts[index].registered = locator.registrationOrder().mid(before.size());
        };
    }
    return features;
}

WiredStartup& wiredStartup()
{
    return *wired;
}

QStringList missingFrom(const QStringList& registrations, const QStringList& expected)
{
    QStringList missing;
    for (const QString& type : expected) {
        if (!registrations.contains(type)) {
            missing << type;
        }
    }
    return missing;
}

bool registeredBefore(const QStringList& registrations, const QString& first, const QString& then)
{
    const qsizetype at = registrations.indexOf(first);
    const qsizetype later = registrations.indexOf(then);
    // indexOf gives -1 for a missing type, so without the checks an absent `first` would pass as
    // earlier than a `then` at 0.
    return at >= 0 && later >= 0 && at < later;
}

} // namespace velmora::test
