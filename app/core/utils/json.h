#pragma once

// The one JSON type of the application (wire forms, records, cache values) and its Qt glue.

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace simdjson::dom {
class element;
}

namespace velmora {
using Json = nlohmann::ordered_json;
}

namespace velmora::json {
// A value of a document read in place by the fast parser (json_element.h); the record readers read it
// exactly as they read the Json the same text parses into.
using Element = simdjson::dom::element;
} // namespace velmora::json

namespace nlohmann {

template <>
struct adl_serializer<QString> {
    static void to_json(velmora::Json& j, const QString& s) { j = s.toStdString(); }
    static void from_json(const velmora::Json& j, QString& s) { s = QString::fromStdString(j.get<std::string>()); }
};

// An absent optional is written as JSON null.
template <class T>
struct adl_serializer<std::optional<T>> {
    static void to_json(velmora::Json& j, const std::optional<T>& value)
    {
        if (value) {
            j = *value;
        } else {
            j = nullptr;
        }
    }
    static void from_json(const velmora::Json& j, std::optional<T>& value)
    {
        if (j.is_null()) {
            value.reset();
        } else {
            value = j.get<T>();
        }
    }
};

} // namespace nlohmann

namespace velmora::json {

// A list of records written each in its own form, in order.
template <class Range, class Writer>
Json arrayOf(const Range& items, Writer&& writer)
{
    Json list = Json::array();
    for (const auto& item : items) {
        list.push_back(writer(item));
    }
    return list;
}

// Bytes are written as standard Base64 text; none as null.
inline Json base64Text(const std::optional<QByteArray>& bytes)
{
    return bytes ? Json(bytes->toBase64().toStdString()) : Json(nullptr);
}

// Compact JSON text as UTF-8 bytes, for request bodies and cache values.
inline QByteArray toBytes(const Json& value)
{
    return QByteArray::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace velmora::json
