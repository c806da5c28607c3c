#pragma once

#include "http/caller.h"
#include "records/record_types.h"

#include <QByteArray>

#include <string>

namespace velmora::standin {

class AccountDirectory;
class Clock;
class CredentialStore;
class SessionStore;
class SigningKey;

// Issues the signed session tokens and turns a bearer token back into its caller.
class SessionIssuer {
public:
    SessionIssuer(const SigningKey& key, const Clock& clock, int lifetimeSeconds, const CredentialStore& credentials,
                  SessionStore& sessions, const AccountDirectory& directory)
        : key_(key),
          clock_(clock),
          lifetimeSeconds_(lifetimeSeconds),
          credentials_(credentials),
          sessions_(sessions),
          directory_(directory)
    {
    }

    // The token of a new sign-in session.
    std::string signIn(RecordId uid);
    // A fresh token, with a new refresh token, in an existing session.
    std::string reissue(RecordId uid, const std::string& sid);

    // The caller named by "Authorization: Bearer <token>"; throws Session Expired when the header is
    // missing or malformed, the signature fails, the token expired, its session was ended or its
    // account is gone.
    Caller callerOf(const QByteArray& authorizationHeader) const;

private:
    const SigningKey& key_;
    const Clock& clock_;
    int lifetimeSeconds_;
    const CredentialStore& credentials_;
    SessionStore& sessions_;
    const AccountDirectory& directory_;
};

} // namespace velmora::standin
