#pragma once

// The stand-in's one JSON type: keeps member order and tells integers from reals, as the wire does.

#include <QByteArray>

#include <nlohmann/json.hpp>

namespace velmora::standin {

using Json = nlohmann::ordered_json;

// Compact UTF-8 JSON text, invalid UTF-8 replaced rather than thrown.
inline QByteArray toJsonBytes(const Json& value)
{
    return QByteArray::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace velmora::standin
