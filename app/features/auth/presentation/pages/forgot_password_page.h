#pragma once

#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/pages/account_page_services.h"

#include <QWidget>

#include <memory>

namespace velmora {

class AuthFormFrame;
class PasswordRecoveryForm;
class VElevatedButton;
class VEmailField;

// "/forgot-password": asks for the address, checks through AuthBloc that it has an account and asks
// for the reset. An address already found without an account opens the not-found sheet again
// without asking; a reset token already given opens the verification page again without asking.
class ForgotPasswordPage : public QWidget {
    Q_OBJECT
public:
    ForgotPasswordPage(std::shared_ptr<AuthBloc> bloc, AccountPageServices services, QWidget* parent = nullptr);

    // The e-mail is not empty and is an address.
    bool canSubmit() const;
    // Reopens what an earlier answer for this address showed, or asks for a reset.
    void confirmForgotPassword();

    VEmailField* emailField() const { return emailField_; }
    VElevatedButton* sendButton() const;

    AuthFormFrame* frame() const;

private:
    void react(const AuthBloc::StatePtr& state);
    void goToVerificationPage(const Secret& token);
    void emailNotFound();

    std::shared_ptr<AuthBloc> bloc_;
    QString email_;
    PasswordRecoveryForm* form_;
    VEmailField* emailField_ = nullptr;
};

} // namespace velmora
