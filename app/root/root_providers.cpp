/*
 * Builds the list of provisions and resolves them lazily by type. rootProvisions puts the root's
 * own entries before those of the features, the constructor indexes them by type, and instance()
 * runs a maker on the first request and keeps the result in made_. Makers get the locator by
 * reference, so it must outlive the last read.
 */
#include "root/root_providers.h"

#include "core/common/cubits/app_ask_ai_cubit.h"
#include "core/common/cubits/app_configuration_cubit.h"
#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/providers/language_provider.h"
#include "core/common/providers/notification_provider.h"
#include "core/common/providers/theme_provider.h"
#include "core/platform/notification_permission.h"

namespace velmora {

namespace {

// A provider the root makes new and disposes of with itself.
template <class T>
RootProvision madeByTheRoot(std::function<std::shared_ptr<T>(ServiceLocator&)> make)
{
    // The shared_ptr<void> keeps the deleter of T, so the object is still destroyed as a T after
    // its type is erased.
    return {std::type_index(typeid(T)), [make = std::move(make)](ServiceLocator& locator) {
                return std::shared_ptr<void>(make(locator));
            }};
}

} // namespace

RootProviders::RootProviders(ServiceLocator& locator, std::vector<RootProvision> provisions) : locator_(locator)
{
    for (RootProvision& provision : provisions) {
        const std::type_index type = provision.type;
        // try_emplace returns false for a type already present, so a feature that lists a type the
        // root provides makes construction throw.
        if (!provisions_.try_emplace(type, std::move(provision)).second) {
            throw std::logic_error(std::string("RootProviders: ") + type.name() + " is provided twice");
        }
    }
}

std::shared_ptr<void>& RootProviders::instance(std::type_index type, const QString& name)
{
    // Adds an empty slot for a type not read before; null means not made yet.
    std::shared_ptr<void>& held = made_[type];
    if (!held) {
        const auto provision = provisions_.find(type);
        if (provision == provisions_.end()) {
            // Takes the empty slot back, so a failed read leaves no entry in made_.
            made_.erase(type);
            throw std::logic_error("RootProviders: nothing provides " + name.toStdString());
        }
        // If the maker throws, the slot stays null and the next read tries again.
        held = provision->second.make(locator_);
    }
    return held;
}

std::vector<RootProvision> rootProvisions(const std::vector<FeatureEntry>& features)
{
    std::vector<RootProvision> provisions{
        fromLocator<AppAskAiCubit>(),
        fromLocator<AppConfigurationCubit>(),
        fromLocator<AppInternetConnectionCubit>(),
        fromLocator<AppSocketCubit>(),
        madeByTheRoot<NotificationProvider>([](ServiceLocator& locator) {
            return std::make_shared<NotificationProvider>(locator.get<NotificationPermission>());
        }),
        madeByTheRoot<ThemeProvider>([](ServiceLocator&) { return std::make_shared<ThemeProvider>(); }),
        madeByTheRoot<LanguageProvider>([](ServiceLocator&) { return std::make_shared<LanguageProvider>(); }),
    };
    for (const FeatureEntry& feature : features) {
        provisions.insert(provisions.end(), feature.provides.begin(), feature.provides.end());
    }
    return provisions;
}

} // namespace velmora
