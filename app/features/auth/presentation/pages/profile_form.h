#pragma once

#include "core/common/entity/user.h"
#include "core/utils/json.h"
#include "core/utils/secret.h"

#include <QString>

#include <optional>
#include <variant>

namespace velmora {

// The answers the profile wizard collects, one per field.
enum class ProfileField { name, preferedName, researcherType, programId, deviceToken, academicLevel, countryCode };

// A field's new value: none, a text, a record id or the device token.
using ProfileValue = std::variant<std::monostate, QString, qint64, Secret>;

// The profile wizard's form: what its steps show and what its update sends. It starts empty with the
// default country, is refilled from every signed-in user record (never the device token), and
// sends its seven answers under the server's field names.
struct ProfileForm {
    static constexpr auto kDefaultCountry = "CM";
    static constexpr int kFinishStep = 3;

    QString name;
    std::optional<QString> preferedName = QString();
    std::optional<QString> researcherType;
    std::optional<qint64> programId;
    std::optional<Secret> deviceToken;
    // The record gives an empty text when the person has none; an empty text counts as chosen.
    std::optional<QString> academicLevel;
    std::optional<QString> countryCode = QString::fromLatin1(kDefaultCountry);

    // Overwrites every answer but the device token from the record.
    void refill(const User& user);

    // Stores a value; a value of the wrong kind for the field stores none.
    void set(ProfileField field, const ProfileValue& value);
    ProfileValue get(ProfileField field) const;

    bool isStudent() const { return researcherType == QStringLiteral("student"); }

    // Whether Continue is allowed on a step: a name and a preferred name (any non-empty text), a
    // researcher type, a country and, for a student, a program and a level. Later steps always are.
    bool isValid(int step) const;

    // The seven answers under the server's names, none as null.
    Json toWire() const;
};

} // namespace velmora
