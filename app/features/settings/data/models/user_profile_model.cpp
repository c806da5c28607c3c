/*
 * Turns the JSON of a profile into a UserProfile, strict about the id and lenient about the texts,
 * with a separate path for the picture.
 */
#include "features/settings/data/models/user_profile_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

namespace {

// The server writes an empty field as false; an empty picture is no picture either.
std::optional<QByteArray> readAvatar(const Json& json)
{
    const Json* value = find(json, "avatar_1920");
    // Tested before the typed read, which would fail on a boolean; true still goes on and fails
    // there.
    if (value && value->is_boolean() && !value->get<bool>()) {
        return std::nullopt;
    }
    auto bytes = optional<Bytes>(json, "avatar_1920");
    if (bytes && bytes->isEmpty()) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

UserProfile UserProfileModel::fromJson(const Json& json)
{
    // Rejects anything but an object before the fields are looked up.
    expectMap(json, "the profile");
    return UserProfile{
        .id = required<qint64>(json, "id"),
        .name = typedOr<QString>(json, "name", {}),
        .preferredName = typedOr<QString>(json, "prefered_name", {}),
        .login = typedOr<QString>(json, "login", {}),
        .phone = typedOr<QString>(json, "phone", {}),
        .avatar = readAvatar(json),
    };
}

} // namespace velmora
