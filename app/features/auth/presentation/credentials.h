#pragma once

#include <QString>

namespace velmora {

class AppLocalizations;

// Whether the e-mail pages may send: an e-mail that is not empty and passes the e-mail validator,
// and a password that is not empty and passes the password validator (at least 6 characters).
bool canSignIn(const AppLocalizations& texts, const QString& email, const QString& password);

} // namespace velmora
