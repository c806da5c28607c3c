/*
 * Builds signed session tokens and resolves them back to a caller. A sign-in opens a session and
 * then takes the same path as a renewal. On the way back the signature alone is not enough:
 * session and account are looked up on each call, so revoking a session takes effect before its
 * tokens expire.
 */
#include "accounts/session_issuer.h"

#include "accounts/account_directory.h"
#include "accounts/credential_store.h"
#include "accounts/session_payload.h"
#include "accounts/session_store.h"
#include "clock.h"
#include "crypto/jws.h"
#include "rpc_error.h"

namespace velmora::standin {

std::string SessionIssuer::signIn(RecordId uid)
{
    return reissue(uid, sessions_.open(uid));
}

std::string SessionIssuer::reissue(RecordId uid, const std::string& sid)
{
    // Checked first, so no refresh token is stored for an account that is gone.
    const auto credential = credentials_.byUid(uid);
    if (!credential) {
        throw rpc_errors::missingRecord("This account no longer exists.");
    }
    const Json payload = sessionPayload(directory_, *credential, sid, sessions_.issueRefreshToken(sid),
                                        clock_.now() + lifetimeSeconds_);
    return jws::sign(payload, key_).toStdString();
}

Caller SessionIssuer::callerOf(const QByteArray& authorizationHeader) const
{
    const QByteArray header = authorizationHeader.trimmed();
    // The scheme matches in any letter case; mid(7) below skips "bearer" and its space.
    if (!header.toLower().startsWith("bearer ")) {
        throw rpc_errors::sessionExpired();
    }
    const auto payload = jws::verify(header.mid(7).trimmed(), key_);
    // A missing claim reads as null and fails its type check instead of throwing. A token whose
    // expiry equals the current time is already expired.
    if (!payload || !payload->value("exp", Json()).is_number() || payload->at("exp").get<double>() <= clock_.now()
        || !payload->value("uid", Json()).is_number_integer() || !payload->value("sid", Json()).is_string()) {
        throw rpc_errors::sessionExpired();
    }
    const RecordId uid = payload->at("uid").get<RecordId>();
    const std::string sid = payload->at("sid").get<std::string>();
    const auto credential = credentials_.byUid(uid);
    if (!credential || !sessions_.isActive(sid, uid)) {
        throw rpc_errors::sessionExpired();
    }
    const Json user = directory_.user(uid);
    Caller caller;
    caller.uid = uid;
    caller.partnerId = member(user, "partner_id").get<RecordId>();
    caller.login = credential->login;
    caller.lang = member(user, "lang").is_string() ? member(user, "lang").get<std::string>() : "en_US";
    caller.tz = member(user, "tz").is_string() ? member(user, "tz").get<std::string>() : std::string();
    caller.sessionId = sid;
    return caller;
}

} // namespace velmora::standin
