#pragma once

#include "accounts/account_directory.h"
#include "accounts/credential_store.h"
#include "accounts/mail_outbox.h"
#include "accounts/oauth_provider.h"
#include "accounts/password_resets.h"
#include "accounts/session_issuer.h"
#include "accounts/session_store.h"
#include "accounts/signin_throttle.h"
#include "accounts/verification_codes.h"

#include <optional>
#include <string>

namespace velmora::standin {

class RecordStore;
class SigningKey;
struct ServerContext;

// Everything the account routes work with, and the few steps several of them share.
class Accounts {
public:
    Accounts(ServerContext& context, RecordStore& records, const SigningKey& key);

    struct NewAccount {
        std::string login;
        std::string name;
        std::optional<std::string> password; // none for an account made through OAuth
        bool verified = false;
        std::optional<std::string> oauthUid;
    };
    // Makes the records and the credential of a new account in one go.
    AccountIds create(const NewAccount& account);

    // Mails a fresh code to the account's address, worded in the account's language.
    void sendCode(const Credential& credential, CodePurpose purpose);

    std::string hashPassword(const std::string& password) const;

    // Refuses a sign-in route whose "db" is not the served database, as an unknown database is.
    void checkDatabase(const Json& params) const;

    CredentialStore credentials;
    SessionStore sessions;
    VerificationCodes codes;
    PasswordResets resets;
    SigninThrottle throttle;
    MailOutbox outbox;
    OauthProvider oauth;
    AccountDirectory directory;
    SessionIssuer issuer;

private:
    ServerContext& context_;
    RecordStore& records_;
};

} // namespace velmora::standin
