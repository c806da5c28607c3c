/*
 * Holds the profile wizard's answers and converts them between three shapes: the user record, the
 * variant that set() and get() exchange with callers, and the JSON that is sent. Missing answers
 * are empty optionals throughout, apart from the name, which is a plain text.
 */
#include "features/auth/presentation/pages/profile_form.h"

namespace velmora {

namespace {

// Gives a copy of the value if the variant holds exactly a T, and nothing for an empty variant or
// another type.
template <class T>
std::optional<T> valueOf(const ProfileValue& value)
{
    if (const T* held = std::get_if<T>(&value)) {
        return *held;
    }
    return std::nullopt;
}

} // namespace

// A user without a partner record clears the partner answers, so nothing from an earlier record
// lingers; the country falls back to the default instead of becoming empty.
void ProfileForm::refill(const User& user)
{
    name = user.name;
    const std::optional<Partner>& partner = user.partner;
    preferedName = partner ? partner->preferedName : std::nullopt;
    researcherType = partner ? partner->researcherType : std::nullopt;
    programId = partner && partner->program ? std::optional<qint64>(partner->program->id) : std::nullopt;
    academicLevel = partner ? std::optional<QString>(partner->academicLevel) : std::nullopt;
    countryCode = partner && partner->countryCode ? *partner->countryCode : QString::fromLatin1(kDefaultCountry);
}

void ProfileForm::set(ProfileField field, const ProfileValue& value)
{
    switch (field) {
    case ProfileField::name:
        // The name cannot be absent, so none or a wrong kind becomes an empty text, which
        // isValid(0) refuses.
        name = valueOf<QString>(value).value_or(QString());
        break;
    case ProfileField::preferedName:
        preferedName = valueOf<QString>(value);
        break;
    case ProfileField::researcherType:
        researcherType = valueOf<QString>(value);
        break;
    case ProfileField::programId:
        programId = valueOf<qint64>(value);
        break;
    case ProfileField::deviceToken:
        deviceToken = valueOf<Secret>(value);
        break;
    case ProfileField::academicLevel:
        academicLevel = valueOf<QString>(value);
        break;
    case ProfileField::countryCode:
        countryCode = valueOf<QString>(value);
        break;
    }
}

ProfileValue ProfileForm::get(ProfileField field) const
{
    // An absent answer becomes the empty variant, which set() turns back into none.
    const auto orNone = [](const auto& value) { return value ? ProfileValue(*value) : ProfileValue(); };
    switch (field) {
    case ProfileField::name:
        return name;
    case ProfileField::preferedName:
        return orNone(preferedName);
    case ProfileField::researcherType:
        return orNone(researcherType);
    case ProfileField::programId:
        return orNone(programId);
    case ProfileField::deviceToken:
        return orNone(deviceToken);
    case ProfileField::academicLevel:
        return orNone(academicLevel);
    case ProfileField::countryCode:
        return orNone(countryCode);
    }
    return {};
}

bool ProfileForm::isValid(int step) const
{
    switch (step) {
    case 0:
        return !name.isEmpty() && preferedName && !preferedName->isEmpty();
    case 1:
        return researcherType.has_value();
    case 2:
        // A student with country "CM" and a program but no level is refused; anyone else passes
        // with the country alone.
        return countryCode && (!isStudent() || (programId && academicLevel));
    default:
        // Steps from 3 on pass, while a negative step does not.
        return step > 2;
    }
}

Json ProfileForm::toWire() const
{
    return Json{{"name", name},
                {"prefered_name", preferedName},
                {"researcher_type", researcherType},
                {"program_id", programId},
                {"device_token", deviceToken ? Json(deviceToken->reveal()) : Json(nullptr)},
                {"country_code", countryCode},
                {"academic_level", academicLevel}};
}

} // namespace velmora
