#pragma once

#include "core/utils/json.h"
#include "core/utils/secret.h"

#include <QString>

#include <optional>

namespace velmora {

// What each account operation is given, from the screen through the use case and the repository to
// the remote source. Passwords, codes and tokens are secrets.

struct UserSignInParams {
    QString email;
    Secret password;
};

struct UserSignUpParams {
    QString email;
    Secret password;
};

// The forgot-password request sends the e-mail alone; the new-password request the rest.
struct UserResetPasswordParams {
    std::optional<QString> email;
    std::optional<Secret> password;
    std::optional<Secret> confirmPassword;
    std::optional<Secret> token;
};

struct UserAccountExistParams {
    QString email;
};

struct UserAccountVerifyParams {
    QString email;
    Secret code;
};

struct UserResendVerificationCodeParams {
    QString email;
    // The code is for a password reset rather than for verifying the account.
    bool isReset = false;
};

struct UserUpdateAccountParams {
    // The profile fields, sent as they stand.
    Json fields = Json::object();
};

// A reference list (countries, academic programs); the account feature asks for every record.
struct ReferenceListParams {
    Json domain = Json::array();
    int offset = 0;
    // 0: every record.
    int limit = 0;
};

using GetProgramsParams = ReferenceListParams;
using GetCountriesParams = ReferenceListParams;

} // namespace velmora
