#pragma once

#include "core/state/operation_id.h"
#include "core/utils/json.h"
#include "core/utils/secret.h"

#include <QString>

#include <optional>

namespace velmora {

// What the account screens ask of AuthBloc.
class AuthEvent : public EventBase {};

// Restores the stored session (once, at start-up).
class AuthIsUserSingnedIn final : public AuthEvent {};

class AuthSignIn final : public AuthEvent {
public:
    AuthSignIn(QString email, Secret password) : email(std::move(email)), password(std::move(password)) {}
    const QString email;
    const Secret password;
};

class AuthSignUp final : public AuthEvent {
public:
    AuthSignUp(QString email, Secret password) : email(std::move(email)), password(std::move(password)) {}
    const QString email;
    const Secret password;
};

class AuthGoogle final : public AuthEvent {};

class AuthSignOut final : public AuthEvent {};

class AuthVerifyAccount final : public AuthEvent {
public:
    AuthVerifyAccount(QString email, Secret code) : email(std::move(email)), code(std::move(code)) {}
    const QString email;
    const Secret code;
};

class AuthResendVerificationCode final : public AuthEvent {
public:
    AuthResendVerificationCode(QString email, bool isReset) : email(std::move(email)), isReset(isReset) {}
    const QString email;
    const bool isReset;
};

// The forgot-password page sends the e-mail (the account is checked first); the new-password page
// sends the password twice and the reset token, and skips the check.
class AuthResetPassword final : public AuthEvent {
public:
    struct Fields {
        std::optional<QString> email;
        std::optional<Secret> password;
        std::optional<Secret> confirmPassword;
        std::optional<Secret> token;
        bool skipAccountCheck = false;
    };
    explicit AuthResetPassword(Fields fields) : fields(std::move(fields)) {}
    const Fields fields;
};

class AuthUpdateAccount final : public AuthEvent {
public:
    explicit AuthUpdateAccount(Json fields) : fields(std::move(fields)) {}
    // The profile fields, sent as they stand.
    const Json fields;
};

// A reference list: the profile wizard asks for every record (empty domain, 0, 0).
class AuthListEvent : public AuthEvent {
public:
    explicit AuthListEvent(Json domain = Json::array(), int offset = 0, int limit = 0)
        : domain(std::move(domain)), offset(offset), limit(limit)
    {
    }
    const Json domain;
    const int offset;
    const int limit;
};

class AuthGetPrograms final : public AuthListEvent {
public:
    using AuthListEvent::AuthListEvent;
};

class AuthGetCountries final : public AuthListEvent {
public:
    using AuthListEvent::AuthListEvent;
};

} // namespace velmora
