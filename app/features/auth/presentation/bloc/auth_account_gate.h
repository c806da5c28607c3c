#pragma once

#include "core/route/account_gate.h"
#include "features/auth/presentation/bloc/auth_bloc.h"

#include <memory>

namespace velmora {

// AuthBloc as the route guard sees it: busy while its state is AuthLoading, and the restore of the
// stored session started by its "is the user signed in" event.
class AuthAccountGate final : public AccountGate {
public:
    explicit AuthAccountGate(std::shared_ptr<AuthBloc> bloc) : bloc_(std::move(bloc)) {}

    bool isLoading() const override { return bloc_->stateAs<AuthLoading>() != nullptr; }
    void checkSignedIn() override { bloc_->add<AuthIsUserSingnedIn>(); }
    void whenRestored(QObject* context, std::function<void()> then) override;

private:
    std::shared_ptr<AuthBloc> bloc_;
};

} // namespace velmora
