#pragma once

// The reading rules of every JSON record:
//   required     the key must hold a value of the type; anything else fails the read
//   optional     missing or null gives none; any other value must be of the type
//   typedOr      any value not of the type (missing, null, false, ...) gives the default
//   typedOrNone  as typedOr, with no value as the default
//   nullOr       missing or null gives the default; any other value must be of the type
//   unchanged    the value as it stands, of whatever JSON type (null when missing)
//   textFormOr   missing or null gives the default; a text as it stands; any other value its JSON text
//   textFormOrNone  as textFormOr, with no value as the default
// A failed read throws ReadError; readJson() turns it into a Failure for the caller.
// A real accepts any JSON number: the server writes 10 as well as 10.0, and one integer must not
// fail a whole record.

#include "core/error/exceptions.h"
#include "core/error/failure.h"
#include "core/utils/json.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace velmora::json {

class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Type tags for the two container kinds; their values stay JSON.
struct List {};
struct Map {};
// Bytes sent as Base64 text: any text is of this kind, and one that does not decode fails the read.
struct Bytes {};

// Standard Base64 (padding optional); none when the text is not Base64.
inline std::optional<QByteArray> decodeBase64(const std::string& text)
{
    if (text.size() % 4 == 1) {
        return std::nullopt; // no Base64 text has this length, padded or not
    }
    auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text),
                                                  QByteArray::Base64Encoding
                                                      | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return std::move(decoded.decoded);
}

// How the readers see a value. Json is one kind of node; a value of a document read in place by the fast
// parser (json::Element, json_element.h) is another, so one reader reads a record from either, alike.
template <class Node>
struct NodeOps;

template <>
struct NodeOps<Json> {
    using Found = const Json*;    // none when missing
    using Ref = const Json&;      // a value held in place
    using Value = Json;           // the node of the values found in a map
    static bool isNull(const Json& v) { return v.is_null(); }
    static bool isObject(const Json& v) { return v.is_object(); }
    static bool isArray(const Json& v) { return v.is_array(); }
    static bool isString(const Json& v) { return v.is_string(); }
    static bool isBool(const Json& v) { return v.is_boolean(); }
    static bool isNumber(const Json& v) { return v.is_number(); }
    static bool isInteger(const Json& v) { return v.is_number_integer(); }
    static bool isInt64(const Json& v)
    {
        return v.is_number_integer()
            && !(v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max()));
    }
    static qint64 int64(const Json& v) { return v.get<qint64>(); }
    static double number(const Json& v) { return v.get<double>(); }
    static bool flag(const Json& v) { return v.get<bool>(); }
    static std::string_view text(const Json& v) { return v.get_ref<const std::string&>(); }
    static const Json& items(const Json& list) { return list; }
    static std::size_t size(const Json& list) { return list.size(); }
    static Json toJson(const Json& v) { return v; }
    static const Json* find(const Json& object, std::string_view key)
    {
        if (!object.is_object()) {
            return nullptr;
        }
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    static const Json& emptyList()
    {
        static const Json empty = Json::array();
        return empty;
    }
    static const Json& emptyMap()
    {
        static const Json empty = Json::object();
        return empty;
    }
};

// The node type of the values a map of the node type holds.
template <class Node>
using ValueNode = typename NodeOps<Node>::Value;

template <class T>
struct Kind;

template <>
struct Kind<qint64> {
    using Value = qint64;
    static constexpr const char* name = "an integer";
    template <class Node>
    static bool matches(const Node& v)
    {
        return NodeOps<Node>::isInt64(v);
    }
    template <class Node>
    static Value get(const Node& v)
    {
        return NodeOps<Node>::int64(v);
    }
};

template <>
struct Kind<int> {
    using Value = int;
    static constexpr const char* name = "an integer";
    template <class Node>
    static bool matches(const Node& v)
    {
        if (!Kind<qint64>::matches(v)) {
            return false;
        }
        const qint64 n = NodeOps<Node>::int64(v);
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    template <class Node>
    static Value get(const Node& v)
    {
        return int(NodeOps<Node>::int64(v));
    }
};

template <>
struct Kind<double> {
    using Value = double;
    static constexpr const char* name = "a number";
    template <class Node>
    static bool matches(const Node& v)
    {
        return NodeOps<Node>::isNumber(v);
    }
    template <class Node>
    static Value get(const Node& v)
    {
        return NodeOps<Node>::number(v);
    }
};

template <>
struct Kind<bool> {
    using Value = bool;
    static constexpr const char* name = "a flag";
    template <class Node>
    static bool matches(const Node& v)
    {
        return NodeOps<Node>::isBool(v);
    }
    template <class Node>
    static Value get(const Node& v)
    {
        return NodeOps<Node>::flag(v);
    }
};

template <>
struct Kind<QString> {
    using Value = QString;
    static constexpr const char* name = "a text";
    template <class Node>
    static bool matches(const Node& v)
    {
        return NodeOps<Node>::isString(v);
    }
    template <class Node>
    static Value get(const Node& v)
    {
        const std::string_view text = NodeOps<Node>::text(v);
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
};

template <>
struct Kind<List> {
    using Value = Json;
    static constexpr const char* name = "a list";
    template <class Node>
    static bool matches(const Node& v)
    {
        return NodeOps<Node>::isArray(v);
    }
    template <class Node>
    static Value get(const Node& v)
    {
        return NodeOps<Node>::toJson(v);
    }
};

template <>
struct Kind<Map> {
    using Value = Json;
    static constexpr const char* name = "a map";
    template <class Node>
    static bool matches(const Node& v)
    {
        return NodeOps<Node>::isObject(v);
    }
    template <class Node>
    static Value get(const Node& v)
    {
        return NodeOps<Node>::toJson(v);
    }
};

template <>
struct Kind<Bytes> {
    using Value = QByteArray;
    static constexpr const char* name = "a Base64 text";
    template <class Node>
    static bool matches(const Node& v)
    {
        return NodeOps<Node>::isString(v);
    }
    template <class Node>
    static Value get(const Node& v)
    {
        auto bytes = decodeBase64(std::string(NodeOps<Node>::text(v)));
        if (!bytes) {
            throw ReadError("a text is not valid Base64");
        }
        return std::move(*bytes);
    }
};

template <class T>
using ValueOf = typename Kind<T>::Value;

// The value under key, or null when the key is missing (or the holder is not a map).
inline const Json* find(const Json& object, std::string_view key)
{
    return NodeOps<Json>::find(object, key);
}

[[noreturn]] inline void failField(std::string_view key, const char* expected)
{
    throw ReadError("\"" + std::string(key) + "\" must be " + expected);
}

// Fails the read unless the value is a map: every record reader starts with it.
template <class Node>
const Node& expectMap(const Node& value, std::string_view record)
{
    if (!NodeOps<Node>::isObject(value)) {
        throw ReadError(std::string(record) + " must be a map");
    }
    return value;
}

template <class T, class Node>
ValueOf<T> required(const Node& object, std::string_view key)
{
    const auto v = NodeOps<Node>::find(object, key);
    if (!v || !Kind<T>::matches(*v)) {
        failField(key, Kind<T>::name);
    }
    return Kind<T>::get(*v);
}

template <class T, class Node>
std::optional<ValueOf<T>> optional(const Node& object, std::string_view key)
{
    const auto v = NodeOps<Node>::find(object, key);
    if (!v || NodeOps<Node>::isNull(*v)) {
        return std::nullopt;
    }
    if (!Kind<T>::matches(*v)) {
        failField(key, Kind<T>::name);
    }
    return Kind<T>::get(*v);
}

template <class T, class Node>
ValueOf<T> typedOr(const Node& object, std::string_view key, ValueOf<T> fallback)
{
    const auto v = NodeOps<Node>::find(object, key);
    return v && Kind<T>::matches(*v) ? Kind<T>::get(*v) : std::move(fallback);
}

template <class T, class Node>
std::optional<ValueOf<T>> typedOrNone(const Node& object, std::string_view key)
{
    const auto v = NodeOps<Node>::find(object, key);
    if (v && Kind<T>::matches(*v)) {
        return Kind<T>::get(*v);
    }
    return std::nullopt;
}

template <class T, class Node>
ValueOf<T> nullOr(const Node& object, std::string_view key, ValueOf<T> fallback)
{
    return optional<T>(object, key).value_or(std::move(fallback));
}

// As nullOr for a list or a map, read in place instead of copied: missing or null gives an empty one.
template <class T, class Node>
    requires std::is_same_v<T, List> || std::is_same_v<T, Map>
typename NodeOps<Node>::Ref nullOrInPlace(const Node& object, std::string_view key)
{
    const auto v = NodeOps<Node>::find(object, key);
    if (!v || NodeOps<Node>::isNull(*v)) {
        if constexpr (std::is_same_v<T, List>) {
            return NodeOps<Node>::emptyList();
        } else {
            return NodeOps<Node>::emptyMap();
        }
    }
    if (!Kind<T>::matches(*v)) {
        failField(key, Kind<T>::name);
    }
    return *v;
}

template <class Node>
Json unchanged(const Node& object, std::string_view key)
{
    const auto v = NodeOps<Node>::find(object, key);
    return v ? NodeOps<Node>::toJson(*v) : Json(nullptr);
}

// The integer part of a JSON number (fraction dropped), saturated to the integer type's range.
template <class Int>
Int integerPart(const Json& number)
{
    if (number.is_number_integer() && Kind<qint64>::matches(number)) {
        const qint64 value = number.get<qint64>();
        return Int(std::clamp<qint64>(value, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
    }
    const double whole = std::trunc(number.get<double>());
    if (whole >= double(std::numeric_limits<Int>::max())) {
        return std::numeric_limits<Int>::max();
    }
    if (whole <= double(std::numeric_limits<Int>::min())) {
        return std::numeric_limits<Int>::min();
    }
    return Int(whole);
}

// For keys some servers send as numbers or flags where a text is meant (a currency symbol, a position).
template <class Node>
QString textFormOr(const Node& object, std::string_view key, QString fallback)
{
    const auto v = NodeOps<Node>::find(object, key);
    if (!v || NodeOps<Node>::isNull(*v)) {
        return fallback;
    }
    if (NodeOps<Node>::isString(*v)) {
        return Kind<QString>::get(*v);
    }
    return QString::fromStdString(NodeOps<Node>::toJson(*v).dump(-1, ' ', false, Json::error_handler_t::replace));
}

// As textFormOr, with no value for missing or null.
template <class Node>
std::optional<QString> textFormOrNone(const Node& object, std::string_view key)
{
    const auto v = NodeOps<Node>::find(object, key);
    if (!v || NodeOps<Node>::isNull(*v)) {
        return std::nullopt;
    }
    return textFormOr(object, key, QString());
}

// A bare value (a list element) that must be of the kind; `what` names it in the error.
template <class T, class Node>
ValueOf<T> expect(const Node& value, std::string_view what)
{
    if (!Kind<T>::matches(value)) {
        throw ReadError(std::string(what) + " must be " + Kind<T>::name);
    }
    return Kind<T>::get(value);
}

// Reads every element of a JSON list with the given reader; one failing element fails the list.
template <class Node, class Reader>
auto listOf(const Node& list, Reader&& reader) -> std::vector<std::invoke_result_t<Reader, const Node&>>
{
    std::vector<std::invoke_result_t<Reader, const Node&>> items;
    if (!NodeOps<Node>::isArray(list)) {
        throw ReadError("expected a list");
    }
    items.reserve(NodeOps<Node>::size(list));
    for (const auto& element : NodeOps<Node>::items(list)) {
        items.push_back(reader(element));
    }
    return items;
}

// A list whose every element must be of the kind (a list of ids, of texts).
template <class T, class Node = Json>
std::vector<ValueOf<T>> listOfKind(const Node& list)
{
    return listOf(list, [](const Node& element) { return expect<T>(element, "a list element"); });
}

// The elements of the kind, in order; elements of any other kind are left out.
template <class T, class Node>
std::vector<ValueOf<T>> listOfKindSkippingOthers(const Node& list)
{
    if (!NodeOps<Node>::isArray(list)) {
        throw ReadError("expected a list");
    }
    std::vector<ValueOf<T>> items;
    for (const auto& element : NodeOps<Node>::items(list)) {
        if (Kind<T>::matches(element)) {
            items.push_back(Kind<T>::get(element));
        }
    }
    return items;
}

// Reads a relation list in which the server may leave some records unexpanded as bare ids: the ids are
// left out, every other element is read by the reader (and must be a map).
template <class Node, class Reader>
auto recordsSkippingIds(const Node& list, Reader&& reader)
    -> std::vector<std::invoke_result_t<Reader, const Node&>>
{
    std::vector<std::invoke_result_t<Reader, const Node&>> items;
    if (!NodeOps<Node>::isArray(list)) {
        throw ReadError("expected a list");
    }
    for (const auto& element : NodeOps<Node>::items(list)) {
        if (!NodeOps<Node>::isInteger(element)) {
            items.push_back(reader(element));
        }
    }
    return items;
}

// A record of the model read from either kind of node: Json by its fromJson, an Element by its fromElement.
template <class Model, class Node>
auto readRecord(const Node& node)
{
    if constexpr (std::is_same_v<Node, Json>) {
        return Model::fromJson(node);
    } else {
        return Model::fromElement(node);
    }
}

// Held by a reader that reads records of its own kind inside a record (sub-tasks, brands): a reply nested
// deeper than any real record fails the read instead of exhausting the stack.
class NestingGuard {
public:
    static constexpr int kMaxDepth = 64;

    explicit NestingGuard(std::string_view record)
    {
        if (++depth_ > kMaxDepth) {
            --depth_;
            throw ReadError(std::string(record) + " is nested too deeply");
        }
    }
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    static inline thread_local int depth_ = 0;
};

// Runs a reader and turns any failure of the read into a Failure value: a malformed reply never crashes.
template <class Reader>
auto readJson(Reader&& reader) -> Result<std::invoke_result_t<Reader>>
{
    try {
        return reader();
    } catch (const std::exception& e) {
        return fail(FailureKind::UnreadableReply, errorText(e));
    }
}

// Far deeper than any record of the server. Copying, comparing or writing a JSON value recurses once per
// level, so a deeper text from outside is refused here rather than overflowing the stack later.
inline constexpr int kMaxParseDepth = 512;

// Parses JSON text from outside (a reply, a cache value, a stored session); a syntax error or a text nested
// deeper than kMaxParseDepth is a Failure, not an exception.
Result<Json> parse(std::string_view text);

} // namespace velmora::json
