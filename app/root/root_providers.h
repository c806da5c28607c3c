#pragma once

#include "dependency_injection/feature_entry.h"
#include "dependency_injection/service_locator.h"

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace velmora {

// What the root view provides to every screen, each made on its first read and then kept for the
// root's life. State holders come from the locator, so screens and services share one instance; a
// holder registered as a factory gives the view tree an instance of its own. The three preference
// providers are made here and go with the root.
class RootProviders {
public:
    RootProviders(ServiceLocator& locator, std::vector<RootProvision> provisions);

    // Throws std::logic_error when nothing provides T: a wiring mistake.
    template <class T>
    T& read()
    {
        return *static_cast<T*>(instance(std::type_index(typeid(T)), ServiceLocator::typeName<T>()).get());
    }

private:
    std::shared_ptr<void>& instance(std::type_index type, const QString& name);

    ServiceLocator& locator_;
    std::unordered_map<std::type_index, RootProvision> provisions_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> made_;
};

// The root's own provisions (the core services' application-wide holders and the three preference
// providers), then what each feature lists.
std::vector<RootProvision> rootProvisions(const std::vector<FeatureEntry>& features);

} // namespace velmora
