#pragma once

// The fast parser's document values (json::Element) as the record readers see them: every question a
// reader asks gets the answer it gets from the Json that json::parse makes of the same text (non-negative
// integers as integers, a missing member as none). A document never names one member twice in a map
// (JsonDocument::parse holds such a text as Json), so the first member of a name is the only one.

#include "core/utils/json_document.h"
#include "core/utils/json_reading.h"

#include <simdjson.h>

#include <array>
#include <optional>

namespace velmora::json {

// The value as the Json json::parse makes of it: members in order, a repeated member's last value at its
// first place, non-negative integers unsigned.
Json toJson(const Element& element);

template <>
struct NodeOps<Element> {
    using Found = std::optional<Element>;
    using Ref = Element;
    using Value = Element;
    using Type = simdjson::dom::element_type;
    static bool isNull(const Element& v) { return v.type() == Type::NULL_VALUE; }
    static bool isObject(const Element& v) { return v.type() == Type::OBJECT; }
    static bool isArray(const Element& v) { return v.type() == Type::ARRAY; }
    static bool isString(const Element& v) { return v.type() == Type::STRING; }
    static bool isBool(const Element& v) { return v.type() == Type::BOOL; }
    static bool isNumber(const Element& v)
    {
        const Type type = v.type();
        return type == Type::INT64 || type == Type::UINT64 || type == Type::DOUBLE;
    }
    static bool isInteger(const Element& v) { return v.type() == Type::INT64 || v.type() == Type::UINT64; }
    static bool isInt64(const Element& v)
    {
        return v.type() == Type::INT64
            || (v.type() == Type::UINT64
                && v.get_uint64().value_unsafe() <= std::uint64_t(std::numeric_limits<qint64>::max()));
    }
    static qint64 int64(const Element& v)
    {
        return v.type() == Type::INT64 ? v.get_int64().value_unsafe() : qint64(v.get_uint64().value_unsafe());
    }
    static double number(const Element& v) { return v.get_double().value_unsafe(); }
    static bool flag(const Element& v) { return v.get_bool().value_unsafe(); }
    static std::string_view text(const Element& v) { return v.get_string().value_unsafe(); }
    static simdjson::dom::array items(const Element& list)
    {
        simdjson::dom::array elements;
        [[maybe_unused]] const auto asked = list.get(elements); // asked of lists only
        return elements;
    }
    static std::size_t size(const Element& list) { return items(list).size(); }
    static Json toJson(const Element& v) { return json::toJson(v); }
    static std::optional<Element> find(const Element& object, std::string_view key)
    {
        simdjson::dom::object fields;
        Element value;
        if (object.get(fields) != simdjson::SUCCESS || fields.at_key(key).get(value) != simdjson::SUCCESS) {
            return std::nullopt;
        }
        return value;
    }
    static Element emptyList();
    static Element emptyMap();
};

// A map of a document with its members indexed by name, for a reader that asks it for many of them (a
// record's reader asks for each of its fields, most of them not sent). Anything else is held as it is.
class Fields {
public:
    explicit Fields(const Element& value);

    const Element& value() const { return value_; }
    std::optional<Element> find(std::string_view key) const;

private:
    static constexpr std::size_t kSlots = 64;
    // Beyond this many members the map is not indexed: it is searched along as it stands.
    static constexpr std::size_t kMaxIndexed = 40;

    struct Slot {
        std::string_view name;
        Element value;
    };

    static std::size_t slotOf(std::string_view name)
    {
        return name.empty() ? 0 : (name.size() * 31 + std::size_t(name.front()) * 7 + std::size_t(name.back())) % kSlots;
    }

    Element value_;
    bool indexed_ = false;
    std::array<Slot, kSlots> slots_;
};

// A record's own map is asked through its index; the values found are document values.
template <>
struct NodeOps<Fields> : NodeOps<Element> {
    using NodeOps<Element>::isNull;
    using NodeOps<Element>::isObject;
    using NodeOps<Element>::find;
    static bool isNull(const Fields& v) { return isNull(v.value()); }
    static bool isObject(const Fields& v) { return isObject(v.value()); }
    static std::optional<Element> find(const Fields& object, std::string_view key) { return object.find(key); }
    static Json toJson(const Fields& v) { return NodeOps<Element>::toJson(v.value()); }
    using NodeOps<Element>::toJson;
};

} // namespace velmora::json

namespace velmora {

// Runs the reader on the document's root, read in place or held as Json.
template <class Reader>
decltype(auto) readDocument(const JsonDocument& document, Reader&& reader)
{
    if (const json::Element* fast = document.fast()) {
        return reader(*fast);
    }
    return reader(*document.general());
}

} // namespace velmora
