/*
 * Keeps the Bloc templates' logging and sign-out subscription in ordinary functions: failed or
 * unhandled events become warnings, and a sign-out state becomes a plain callback.
 */
#include "core/state/bloc.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/error/exceptions.h"

#include <QLoggingCategory>

namespace velmora::bloc_log {

Q_LOGGING_CATEGORY(lcBloc, "velmora.bloc")

void unhandledEvent(const char* type)
{
    qCWarning(lcBloc) << "no handler for event" << type;
}

void handlerFailed(std::exception_ptr error)
{
    qCWarning(lcBloc).noquote() << "❌ event handler failed:" << errorText(error);
}

} // namespace velmora::bloc_log

namespace velmora::bloc_session {

void onSignOut(AppUserCubit& users, const QObject* context, std::function<void()> signedOut)
{
    // listen(), unlike bind(), skips the current state, so a holder built while signed out is not
    // reset at once.
    users.listen(context, [signedOut = std::move(signedOut)](const AppUserCubit::StatePtr& user) {
        if (dynamic_cast<const AppUserSignedOut*>(user.get())) {
            signedOut();
        }
    });
}

} // namespace velmora::bloc_session
