/*
 * Registers services in a fresh `ServiceLocator` per test and checks when they are created, which
 * instance a lookup gives, and how they end. A singleton is shared, a lazy one is made by its
 * first lookup, a factory makes a new object per lookup. Misuse shows as `std::logic_error`.
 * `reset()` empties the table and then lets the services go, last registered first.
 */
#include "dependency_injection/service_locator.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct Clock {
    int created = 0;
};
struct Repository {
    explicit Repository(std::shared_ptr<Clock> clock) : clock(std::move(clock)) {}
    std::shared_ptr<Clock> clock;
};
struct NeverRegistered {};

TEST(ServiceLocator, LazySingletonIsCreatedOnFirstLookupOnce)
{
    ServiceLocator locator;
    int creations = 0;
    locator.registerLazySingleton<Clock>([&] {
        ++creations;
        return std::make_shared<Clock>();
    });
    EXPECT_EQ(creations, 0);
    const auto first = locator.get<Clock>();
    const auto second = locator.get<Clock>();
    EXPECT_EQ(creations, 1);
    EXPECT_EQ(first, second);
}

TEST(ServiceLocator, FactoryGivesANewInstanceEachTimeAndMayLookUpOthers)
{
    ServiceLocator locator;
    locator.registerSingleton(std::make_shared<Clock>());
    // The factory looks the clock up when it is called, not when it is registered, so both
    // repositories get the same singleton.
    locator.registerFactory<Repository>([&] { return std::make_shared<Repository>(locator.get<Clock>()); });
    const auto a = locator.get<Repository>();
    const auto b = locator.get<Repository>();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->clock, b->clock);
}

TEST(ServiceLocator, UnregisteredAndDuplicateRegistrationsAreClearErrors)
{
    ServiceLocator locator;
    try {
        locator.get<NeverRegistered>();
        FAIL() << "lookup of an unregistered type must throw";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("NeverRegistered"), std::string::npos) << e.what();
    }
    locator.registerSingleton(std::make_shared<Clock>());
    EXPECT_THROW(locator.registerSingleton(std::make_shared<Clock>()), std::logic_error);
}

TEST(ServiceLocator, KeepsTheRegistrationOrderAndForgetsEverythingOnReset)
{
    ServiceLocator locator;
    locator.registerSingleton(std::make_shared<Clock>());
    locator.registerFactory<Repository>([] { return std::make_shared<Repository>(nullptr); });
    // `{anonymous}` is GCC's spelling of an unnamed namespace, so these expected names depend on
    // the compiler.
    EXPECT_EQ(locator.registrationOrder(),
              QStringList({QStringLiteral("velmora::{anonymous}::Clock"), QStringLiteral("velmora::{anonymous}::Repository")}));
    locator.reset();
    EXPECT_FALSE(locator.isRegistered<Clock>());
    EXPECT_TRUE(locator.registrationOrder().isEmpty());
}

// Services end in the reverse order of their registration, after the table is emptied: a service
// that looks another up while it ends gets a clean error, never a half-destroyed service.
TEST(ServiceLocator, ResetEndsTheServicesInTheReverseOrderOfRegistration)
{
    std::vector<std::string> ended;
    struct Ending {
        Ending(std::vector<std::string>& log, std::string name, ServiceLocator& locator)
            : log(log), name(std::move(name)), locator(locator)
        {
        }
        ~Ending()
        {
            // `Clock` is registered first and would end last, so finding it here would mean the
            // table had not been emptied before the services began to end.
            log.push_back(name + (locator.isRegistered<Clock>() ? " (table still full)" : ""));
        }
        std::vector<std::string>& log;
        std::string name;
        ServiceLocator& locator;
    };
    struct First : Ending {
        using Ending::Ending;
    };
    struct Second : Ending {
        using Ending::Ending;
    };
    struct Third : Ending {
        using Ending::Ending;
    };
    // Declared after `ended`, so the log outlives the locator and the services that write to it.
    ServiceLocator locator;
    locator.registerSingleton(std::make_shared<Clock>());
    locator.registerSingleton(std::make_shared<First>(ended, "first", locator));
    locator.registerLazySingleton<Second>([&] { return std::make_shared<Second>(ended, "second", locator); });
    locator.registerSingleton(std::make_shared<Third>(ended, "third", locator));
    // Creates the lazy service, which otherwise would have nothing to end. It is created after
    // `third` yet ends between `third` and `first`: the place in the order comes from
    // registration, not from creation.
    locator.get<Second>();
    locator.reset();
    EXPECT_EQ(ended, (std::vector<std::string>{"third", "second", "first"}));
}

} // namespace
} // namespace velmora
