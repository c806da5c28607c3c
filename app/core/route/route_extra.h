#pragma once

#include <QString>

#include <any>
#include <map>
#include <optional>
#include <stdexcept>
#include <typeinfo>

namespace velmora {

// A map argument: text keys, each holding one value. Integers (int, qint64) and real numbers (double)
// are distinct kinds: 5 is not an amount, 5.0 is. A key holding `nullptr` holds nothing.
using ArgumentMap = std::map<QString, std::any>;

// The one argument object a navigation may carry: absent, a map with text keys, or a single value of
// another kind (a record, a list of records).
class RouteExtra {
public:
    RouteExtra() = default;
    RouteExtra(ArgumentMap map) : value_(std::move(map)) {}

    // A single record (or any other value that is not a map) as the argument object.
    template <class T>
    static RouteExtra of(T value)
    {
        RouteExtra extra;
        extra.value_ = std::move(value);
        return extra;
    }

    bool isAbsent() const { return !value_.has_value(); }
    // The map, or null when the object is absent or of another kind.
    const ArgumentMap* map() const { return std::any_cast<ArgumentMap>(&value_); }
    // The object as a T, or null when it is absent or of another kind.
    template <class T>
    const T* as() const
    {
        return std::any_cast<T>(&value_);
    }

private:
    std::any value_;
};

// A navigation whose argument object is not what its route reads: a mistake of the caller, reported
// on the page shown in place of the route's.
class RouteArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads one route's argument map, strictly (the object must be a map; required keys must be there)
// or tolerantly (an absent object, or one that is not a map, reads as a map without keys). In both
// manners a key that is present must hold a value of the kind asked for; keys not asked for are
// ignored.
class ArgumentReader {
public:
    enum class Manner { strict, tolerant };

    // Throws RouteArgumentError when a strict route's object is not a map.
    ArgumentReader(RouteExtra extra, Manner manner, QString path);

    // Throws RouteArgumentError when the key is absent, holds nothing or holds another kind.
    template <class T>
    T required(const QString& key) const
    {
        std::optional<T> value = optional<T>(key);
        if (!value) {
            throw RouteArgumentError(describe(key, "is required"));
        }
        return std::move(*value);
    }

    // None when the key is absent or holds nothing; throws RouteArgumentError when it holds another kind.
    template <class T>
    std::optional<T> optional(const QString& key) const
    {
        const std::any* value = find(key);
        if (!value || value->type() == typeid(std::nullptr_t)) {
            return std::nullopt;
        }
        if (const T* typed = std::any_cast<T>(value)) {
            return *typed;
        }
        if constexpr (std::is_same_v<T, qint64>) {
            if (const int* small = std::any_cast<int>(value)) {
                return qint64(*small);
            }
        }
        if constexpr (std::is_same_v<T, QString>) {
            if (const char* const* literal = std::any_cast<const char*>(value)) {
                return QString::fromUtf8(*literal);
            }
        }
        throw RouteArgumentError(describe(key, "holds a value of another kind"));
    }

    template <class T>
    T valueOr(const QString& key, T fallback) const
    {
        return optional<T>(key).value_or(std::move(fallback));
    }

private:
    const std::any* find(const QString& key) const;
    std::string describe(const QString& key, const char* problem) const;

    RouteExtra extra_;
    QString path_;
};

} // namespace velmora
