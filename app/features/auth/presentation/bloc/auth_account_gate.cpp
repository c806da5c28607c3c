/*
 * Delays a callback until AuthBloc has left its initial and loading states: run at once when it
 * already has, otherwise from the first state change that finds it so.
 */
#include "features/auth/presentation/bloc/auth_account_gate.h"

#include <memory>

namespace velmora {

namespace {

// The restore starts from the initial state and ends at the first state after its loading.
bool restoreEnded(const AuthBloc& bloc)
{
    return !bloc.stateAs<AuthInitial>() && !bloc.stateAs<AuthLoading>();
}

} // namespace

void AuthAccountGate::whenRestored(QObject* context, std::function<void()> then)
{
    if (restoreEnded(*bloc_)) {
        then();
        return;
    }
    // Shared because the lambda needs the connection that connect() returns only after the lambda
    // is made.
    const auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(bloc_.get(), &StateNotifier::stateChanged, context,
                                   [bloc = bloc_.get(), connection, then = std::move(then)] {
                                       if (!restoreEnded(*bloc)) {
                                           return;
                                       }
                                       // Cut first, so a state change caused by then() cannot run
                                       // it twice.
                                       QObject::disconnect(*connection);
                                       then();
                                   });
}

} // namespace velmora
