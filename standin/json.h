#pragma once

// The stand-in's one JSON type: keeps member order and tells integers from reals, as the wire does.

#include <QByteArray>

#include <nlohmann/json.hpp>

#include <string_view>

namespace velmora::standin {

using Json = nlohmann::ordered_json;

// Compact UTF-8 JSON text, invalid UTF-8 replaced rather than thrown.
inline QByteArray toJsonBytes(const Json& value)
{
    return QByteArray::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Deeper nesting than this is refused when JSON comes from outside: no request of the client comes
// near it, and the stand-in's readers, copies and writers of a value recurse once per level.
inline constexpr int kMaxJsonDepth = 512;

// JSON text from outside (request bodies, bus frames, token parts): the value, or a discarded value
// (is_discarded()) when the text is not JSON or nests deeper than kMaxJsonDepth.
inline Json parseOutsideJson(std::string_view text)
{
    struct TooDeep {};
    try {
        return Json::parse(
            text,
            [](int depth, Json::parse_event_t, Json&) {
                if (depth > kMaxJsonDepth) {
                    throw TooDeep{};
                }
                return true;
            },
            false);
    } catch (const TooDeep&) {
        return Json(Json::value_t::discarded);
    }
}

} // namespace velmora::standin
