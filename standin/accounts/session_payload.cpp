/*
 * Gathers an account's credential, user record and partner record into the JSON object that
 * becomes a session token. The caller supplies the session id, refresh token and expiry, which are
 * passed through unchanged. Empty record fields mostly become false, but a time zone that is not
 * text becomes null, and the yes/no fields are true only when the record holds exactly true.
 */
#include "accounts/session_payload.h"

#include "accounts/account_directory.h"
#include "accounts/credential_store.h"

namespace velmora::standin {
namespace {

// The product is 134217728, which still fits an int before it is widened.
constexpr std::int64_t kMaxUploadBytes = 128 * 1024 * 1024;

// The server answers false for an empty field.
Json valueOrFalse(const Json& value)
{
    return isEmptyValue(value) ? Json(false) : value;
}

// The language is needed for the program reference alone. The id is read with at(), so a partner
// record without one throws instead of yielding a form with a false id.
Json partnerForm(const AccountDirectory& directory, const Json& partner, const std::string& lang)
{
    const auto countryCode = directory.countryCode(member(partner, "country_id"));
    return Json{{"id", partner.at("id")},
                {"name", valueOrFalse(member(partner, "name"))},
                {"email", valueOrFalse(member(partner, "email"))},
                {"prefered_name", valueOrFalse(member(partner, "prefered_name"))},
                {"phone", valueOrFalse(member(partner, "phone"))},
                {"researcher_type", valueOrFalse(member(partner, "researcher_type"))},
                {"program_id", directory.programReference(member(partner, "program_id"), lang)},
                {"academic_level", valueOrFalse(member(partner, "academic_level"))},
                {"scholarship_subscribed", member(partner, "scholarship_subscribed") == true},
                {"country_id", valueOrFalse(member(partner, "country_id"))},
                {"country_code", countryCode ? Json(*countryCode) : Json(false)}};
}

} // namespace

Json sessionPayload(const AccountDirectory& directory, const Credential& credential, const std::string& sid,
                    const std::string& refreshToken, double expiresAt)
{
    const Json user = directory.user(credential.uid);
    const Json partner = directory.partnerOf(user);
    // One language serves both the partner's program reference and user_context, so the two agree;
    // en_US stands in when the record has no text value.
    const std::string lang = member(user, "lang").is_string() ? member(user, "lang").get<std::string>() : "en_US";
    const Json& tz = member(user, "tz");
    const Json uid = credential.uid;
    // The doubled braces matter: {{"id", uid}} makes an object, so for uid 7 "user_id" is {"id":
    // 7}, whereas single braces would make the array ["id", 7]. The admin flags and the settings
    // are constants, the same for each account.
    return Json{{"uid", uid},
                {"id", uid},
                {"name", valueOrFalse(member(user, "name"))},
                {"login", credential.login},
                {"verified", credential.verified},
                {"partner", partnerForm(directory, partner, lang)},
                {"user_context", {{"lang", lang}, {"tz", tz.is_string() ? tz : Json(nullptr)}, {"uid", uid}}},
                {"currencies", directory.currencies(user)},
                {"oauth_uid", credential.oauthUid ? Json(*credential.oauthUid) : Json(false)},
                {"account_setup_completed", member(user, "account_setup_completed") == true},
                {"write_date", valueOrFalse(member(user, "write_date"))},
                {"is_system", false},
                {"is_admin", false},
                {"is_internal_user", false},
                {"user_settings",
                 {{"id", uid},
                  {"user_id", {{"id", uid}}},
                  {"is_discuss_sidebar_category_channel_open", true},
                  {"is_discuss_sidebar_category_chat_open", true},
                  {"push_to_talk_key", false},
                  {"use_push_to_talk", false},
                  {"voice_active_duration", 200}}},
                {"max_file_upload_size", kMaxUploadBytes},
                {"sid", sid},
                {"exp", expiresAt},
                {"refresh_token", refreshToken}};
}

} // namespace velmora::standin
