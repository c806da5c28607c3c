#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace velmora {

// The process-wide registry of services, keyed by type: the only process-wide singleton.
// Lazy singletons are created on their first lookup (or given at registration) and live as long as the
// registry; factories make a new instance on every lookup. Looking up an unregistered type throws
// std::logic_error naming the type: a wiring mistake, never undefined behaviour.
class ServiceLocator {
public:
    static ServiceLocator& instance();

    ServiceLocator() = default;
    ~ServiceLocator() { reset(); }
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    template <class T>
    void registerLazySingleton(std::function<std::shared_ptr<T>()> create)
    {
        add<T>(Entry{Kind::LazySingleton, [create = std::move(create)] { return std::shared_ptr<void>(create()); }, {}});
    }

    template <class T>
    void registerSingleton(std::shared_ptr<T> instance)
    {
        add<T>(Entry{Kind::LazySingleton, {}, std::shared_ptr<void>(std::move(instance))});
    }

    template <class T>
    void registerFactory(std::function<std::shared_ptr<T>()> create)
    {
        add<T>(Entry{Kind::Factory, [create = std::move(create)] { return std::shared_ptr<void>(create()); }, {}});
    }

    template <class T>
    std::shared_ptr<T> get()
    {
        return std::static_pointer_cast<T>(resolve(std::type_index(typeid(T)), typeName<T>()));
    }

    template <class T>
    bool isRegistered() const
    {
        return entries_.contains(std::type_index(typeid(T)));
    }

    // The registered type names in registration order: start-up's order is part of its contract.
    const QStringList& registrationOrder() const { return order_; }

    // Drops every registration, then the instances in the reverse order of their registration (what
    // came later may use what came before). The application does it while its event loop still runs,
    // so timers, sockets, the network manager and box workers end before QApplication.
    void reset();

    template <class T>
    static QString typeName()
    {
        // "... T = velmora::Foo]" is how g++ and clang spell the template argument.
        constexpr std::string_view pretty = __PRETTY_FUNCTION__;
        constexpr auto start = pretty.find("T = ") + 4;
        constexpr auto end = pretty.find_first_of(";]", start);
        return QString::fromLatin1(pretty.substr(start, end - start));
    }

private:
    enum class Kind { LazySingleton, Factory };
    struct Entry {
        Kind kind;
        std::function<std::shared_ptr<void>()> create;
        std::shared_ptr<void> instance;
    };

    template <class T>
    void add(Entry entry)
    {
        addEntry(std::type_index(typeid(T)), typeName<T>(), std::move(entry));
    }

    void addEntry(std::type_index type, const QString& name, Entry entry);
    std::shared_ptr<void> resolve(std::type_index type, const QString& name);

    std::unordered_map<std::type_index, Entry> entries_;
    std::vector<std::type_index> types_;
    QStringList order_;
};

// Shorthand for the process-wide registry.
inline ServiceLocator& sl()
{
    return ServiceLocator::instance();
}

} // namespace velmora
