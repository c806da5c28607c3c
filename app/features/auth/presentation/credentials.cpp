/*
 * Lets credentials through only when both are filled and neither validator, whose result counts as
 * a complaint, objects.
 */
#include "features/auth/presentation/credentials.h"

#include "core/utils/validators.h"

namespace velmora {

bool canSignIn(const AppLocalizations& texts, const QString& email, const QString& password)
{
    return !email.isEmpty() && !helpers::emailValidator(texts, email) && !password.isEmpty()
           && !helpers::passwordValidator(texts, password);
}

} // namespace velmora
