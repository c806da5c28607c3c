#include "dependency_injection/service_locator.h"

namespace velmora {

ServiceLocator& ServiceLocator::instance()
{
    static ServiceLocator locator;
    return locator;
}

void ServiceLocator::reset()
{
    std::vector<std::shared_ptr<void>> instances;
    instances.reserve(types_.size());
    for (auto type = types_.rbegin(); type != types_.rend(); ++type) {
        instances.push_back(std::move(entries_.at(*type).instance));
    }
    // Instances may look up others while they are destroyed: the table is empty by then, so such a
    // lookup fails cleanly instead of reaching a half-destroyed service.
    entries_.clear();
    types_.clear();
    order_.clear();
    for (std::shared_ptr<void>& instance : instances) {
        instance.reset();
    }
}

void ServiceLocator::addEntry(std::type_index type, const QString& name, Entry entry)
{
    if (entries_.contains(type)) {
        throw std::logic_error("ServiceLocator: " + name.toStdString() + " is already registered");
    }
    entries_.emplace(type, std::move(entry));
    types_.push_back(type);
    order_.append(name);
}

std::shared_ptr<void> ServiceLocator::resolve(std::type_index type, const QString& name)
{
    const auto it = entries_.find(type);
    if (it == entries_.end()) {
        throw std::logic_error("ServiceLocator: " + name.toStdString() + " is not registered");
    }
    Entry& entry = it->second;
    if (entry.kind == Kind::Factory) {
        return entry.create();
    }
    if (!entry.instance) {
        // Element references survive a rehash, so the creator may look up or register other services.
        entry.instance = entry.create();
    }
    return entry.instance;
}

} // namespace velmora
