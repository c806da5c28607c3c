/*
 * Lets a signed-in caller read and change their own account. A profile update is first collected
 * into two sets of changes, one for the user record and one for the partner record, and both are
 * written in a single call once each field has been accepted. The account is marked as set up when
 * the partner record, with the changes laid over it, holds the wizard's answers. A profile update
 * answers with a reissue for the caller's present session, while a password change ends the
 * account's sessions and signs in anew.
 */
#include "accounts/accounts.h"
#include "accounts/password_policy.h"
#include "accounts/profile_pictures.h"
#include "crypto/password_hash.h"
#include "http/params.h"
#include "http/route_table.h"
#include "routes/routes.h"
#include "rpc_error.h"

#include <QTimeZone>

#include <set>

namespace velmora::standin {
namespace {

// The request's names, not the records' names: collectChanges stores language_code as lang,
// timezone_code as tz, country_code as country_id and avatar as two image fields. A key outside
// this set makes the whole update fail, so a new field needs an entry here as well as a branch
// there.
const std::set<std::string> kProfileFields = {"name",         "prefered_name",   "phone",         "avatar",
                                              "language_code", "timezone_code",  "device_token",  "researcher_type",
                                              "program_id",    "country_code",   "academic_level"};
const std::set<std::string> kLanguages = {"en_US", "fr_FR"};
const std::set<std::string> kResearcherTypes = {"student", "academic_professional", "academic", "industry",
                                                "independent"};

Json falseIfEmpty(const Json& value)
{
    return isEmptyValue(value) ? Json(false) : value;
}

// Joins two records: the name comes from the user, while the preferred name, phone and picture
// come from its partner. An empty text field is answered as false, but a missing picture as null,
// so the two must not be treated alike.
Json profile(Accounts& accounts, const Caller& caller)
{
    const Json user = accounts.directory.user(caller.uid);
    const Json partner = accounts.directory.partnerOf(user);
    const Json& picture = member(partner, "image_1920");
    return Json{{"id", caller.uid},
                {"name", falseIfEmpty(member(user, "name"))},
                {"prefered_name", falseIfEmpty(member(partner, "prefered_name"))},
                {"login", caller.login},
                {"phone", falseIfEmpty(member(partner, "phone"))},
                {"avatar_1920", picture.is_string() && !picture.get<std::string>().empty() ? picture : Json(nullptr)}};
}

// The field must be present and not null, because the optional is dereferenced unchecked;
// collectChanges tests that with present() first. Surrounding blanks are cut off, so a name of
// spaces only is refused as empty.
std::string nonEmptyText(const Json& params, const char* key)
{
    const QString text = QString::fromStdString(*params::optionalText(params, key)).trimmed();
    if (text.isEmpty()) {
        throw rpc_errors::invalidParams(std::string("The field \"") + key + "\" cannot be empty.");
    }
    return text.toStdString();
}

// Profile fields to record values; a null field leaves the value as it is.
void collectChanges(Accounts& accounts, const Json& params, Json& user, Json& partner)
{
    // Every key is checked before any value is read, so an unknown field is reported even if the
    // known ones are valid. Since the caller writes only after this function returns, an exception
    // anywhere in it leaves the records unchanged.
    for (const auto& [key, value] : params.items()) {
        if (!kProfileFields.contains(key)) {
            throw rpc_errors::invalidParams("The field \"" + key + "\" cannot be changed here.");
        }
    }
    const auto present = [&](const char* key) { return params.contains(key) && !params[key].is_null(); };
    // The name is held on both records: profile() reads it from the user, setupComplete() from the
    // partner. Writing just one would let them drift apart.
    if (present("name")) {
        user["name"] = partner["name"] = nonEmptyText(params, "name");
    }
    if (present("prefered_name")) {
        partner["prefered_name"] = nonEmptyText(params, "prefered_name");
    }
    // Unlike the names, the phone is neither trimmed nor required to have content, so an empty
    // text clears it.
    if (present("phone")) {
        partner["phone"] = *params::optionalText(params, "phone");
    }
    // Must be tested before present("avatar"), which is also true for false and would hand that
    // value on as if it were picture text.
    if (params.contains("avatar") && params["avatar"] == false) {
        // An explicit removal: the account has no picture any more.
        partner["image_1920"] = false;
        partner["avatar_128"] = false;
    } else if (present("avatar")) {
        const auto picture = profilePictureFromBase64(*params::optionalText(params, "avatar"));
        if (!picture) {
            throw rpc_errors::userError("The picture could not be read. Please choose a JPEG or PNG image.");
        }
        // Both sizes come from the same decoded picture and are replaced together, as they are on
        // removal.
        partner["image_1920"] = picture->image1920;
        partner["avatar_128"] = picture->avatar128;
    }
    if (present("language_code")) {
        const std::string lang = *params::optionalText(params, "language_code");
        if (!kLanguages.contains(lang)) {
            throw rpc_errors::userError("This language is not available.");
        }
        user["lang"] = lang;
    }
    if (present("timezone_code")) {
        const std::string tz = *params::optionalText(params, "timezone_code");
        if (!QTimeZone::isTimeZoneIdAvailable(QByteArray::fromStdString(tz))) {
            throw rpc_errors::userError("This time zone is not known.");
        }
        user["tz"] = tz;
    }
    if (present("device_token")) {
        user["device_token"] = *params::optionalText(params, "device_token");
    }
    if (present("researcher_type")) {
        const std::string type = *params::optionalText(params, "researcher_type");
        if (!kResearcherTypes.contains(type)) {
            throw rpc_errors::userError("This researcher type is not known.");
        }
        partner["researcher_type"] = type;
    }
    // When the field is present but optionalInteger yields no number, the program is stored as
    // false, which clears it. A number must belong to a known program.
    if (present("program_id")) {
        const auto program = params::optionalInteger(params, "program_id");
        if (program && !accounts.directory.hasProgram(*program)) {
            throw rpc_errors::userError("This academic program does not exist.");
        }
        partner["program_id"] = program ? Json(*program) : Json(false);
    }
    // The request carries a country code but the record keeps the country's id, and
    // setupComplete() looks for country_id.
    if (present("country_code")) {
        const auto country = accounts.directory.countryIdByCode(*params::optionalText(params, "country_code"));
        if (!country) {
            throw rpc_errors::userError("This country is not known.");
        }
        partner["country_id"] = *country;
    }
    if (present("academic_level")) {
        partner["academic_level"] = *params::optionalText(params, "academic_level");
    }
}

// The setup is complete once the wizard's answers are all there; a student also names a program and
// a level.
bool setupComplete(const Json& partner)
{
    // For example, a partner with a name, preferred name, country and the type "industry" is
    // complete. With the type "student" the same partner is incomplete until program_id and
    // academic_level are filled in too.
    const auto has = [&](const char* key) { return !isEmptyValue(member(partner, key)); };
    const bool student = member(partner, "researcher_type") == "student";
    return has("name") && has("prefered_name") && has("researcher_type") && has("country_id")
        && (!student || (has("program_id") && has("academic_level")));
}

Json updateProfile(Accounts& accounts, const Json& params, const Caller& caller)
{
    Json userChanges = Json::object();
    Json partnerChanges = Json::object();
    collectChanges(accounts, params, userChanges, partnerChanges);
    // The changes are laid over a local copy of the partner, so the completeness check sees the
    // record as it will be after the write. An answer given in an earlier update thus counts
    // together with those sent now.
    Json partner = accounts.directory.partnerOf(accounts.directory.user(caller.uid));
    partner.update(partnerChanges);
    // The flag is only ever set here: clearing a field later does not take it back.
    if (setupComplete(partner)) {
        userChanges["account_setup_completed"] = true;
    }
    accounts.directory.update(caller.uid, userChanges, partnerChanges);
    // The caller's own session id is passed on, so an edit of the profile does not sign the client
    // out.
    return accounts.issuer.reissue(caller.uid, caller.sessionId);
}

// The order of the checks matters: an account without a password is turned away first, then a
// paused login, and only then is the old password verified. During a pause even the right password
// is refused. Failures are counted in the same throttle that sign-in uses.
Json changePassword(Accounts& accounts, const Json& params, const Caller& caller)
{
    const std::string oldPassword = params::requireText(params, "old_password");
    const std::string newPassword = params::requireText(params, "new_password");
    const auto credential = accounts.credentials.byUid(caller.uid);
    if (!credential || !credential->passwordHash) {
        throw rpc_errors::userError("This account signs in with Google and has no password to change.");
    }
    if (accounts.throttle.isPaused(credential->login)) {
        throw rpc_errors::userError("Too many failed attempts. Please try again in a few minutes.");
    }
    if (!verifyPassword(oldPassword, *credential->passwordHash)) {
        accounts.throttle.recordFailure(credential->login);
        throw rpc_errors::accessDenied("the current password is wrong");
    }
    // This request has no confirmation field, so nullopt is passed where sign-up passes its
    // confirm_password.
    checkNewPassword(newPassword, std::nullopt);
    accounts.credentials.setPasswordHash(caller.uid, accounts.hashPassword(newPassword));
    // Every other session ends; the answer opens a new one for this client.
    accounts.sessions.revokeAll(caller.uid);
    // Has to follow revokeAll, which would otherwise end the new session along with the old ones.
    return accounts.issuer.signIn(caller.uid);
}

} // namespace

// The handlers keep a reference to accounts, which must outlive the route table. As for the body
// limit, 10 MB of picture becomes between 13 and 14 million Base64 characters, which leaves room
// under 16 MiB for the other fields.
void registerAuthProfileRoutes(RouteTable& routes, Accounts& accounts)
{
    routes.addSigned("auth/profile", [&accounts](const Json&, const Caller& caller) { return profile(accounts, caller); });
    routes.addSigned("auth/profile-update", [&accounts](const Json& params, const Caller& caller) {
        return updateProfile(accounts, params, caller);
    });
    // A picture of up to 10 MB, in Base64, beside the other fields.
    routes.limitBody("auth/profile-update", 16 * 1024 * 1024);
    routes.addSigned("auth/change-password", [&accounts](const Json& params, const Caller& caller) {
        return changePassword(accounts, params, caller);
    });
}

} // namespace velmora::standin
