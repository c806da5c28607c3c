/*
 * Validates what a person typed for an account and raises a user error for the first rule broken;
 * returning normally is the sign of acceptance.
 */
#include "accounts/password_policy.h"

#include "accounts/account_limits.h"
#include "rpc_error.h"

#include <QRegularExpression>
#include <QString>

namespace velmora::standin {

void checkNewPassword(const std::string& password, const std::optional<std::string>& confirmation)
{
    if (confirmation && *confirmation != password) {
        throw rpc_errors::userError("The passwords do not match.");
    }
    // The length counts UTF-16 units, not UTF-8 bytes, so "é" counts once although it takes two
    // bytes.
    if (QString::fromStdString(password).size() < account_limits::kMinPasswordLength) {
        throw rpc_errors::userError("The password must be at least " + std::to_string(account_limits::kMinPasswordLength)
                                    + " characters long.");
    }
}

void checkEmailAddress(const std::string& login)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!pattern.match(QString::fromStdString(login)).hasMatch()) {
        throw rpc_errors::userError("Please enter a valid email address.");
    }
}

} // namespace velmora::standin
