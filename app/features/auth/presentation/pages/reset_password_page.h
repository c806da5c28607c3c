#pragma once

#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/pages/account_page_services.h"

#include <QWidget>

#include <memory>

namespace velmora {

class AuthFormFrame;
class PasswordRecoveryForm;
class VElevatedButton;
class VPasswordField;

// "/reset-password": the new password, sent with the reset token the verified code unlocked. The two
// texts go as typed; the server compares them. Success ends on a dialog that leads to "/signin".
class ResetPasswordPage : public QWidget {
    Q_OBJECT
public:
    ResetPasswordPage(Secret signupToken, std::shared_ptr<AuthBloc> bloc, AccountPageServices services,
                      QWidget* parent = nullptr);

    // The new password is long enough; the confirmation plays no part.
    bool canSubmit() const;
    void resetPassword();

    VPasswordField* passwordField() const { return password_; }
    VPasswordField* confirmationField() const { return confirmation_; }
    VElevatedButton* submitButton() const;

    AuthFormFrame* frame() const;

private:
    void react(const AuthBloc::StatePtr& state);
    void showSuccess();

    Secret signupToken_;
    std::shared_ptr<AuthBloc> bloc_;
    QString passwordText_;
    QString confirmationText_;
    PasswordRecoveryForm* form_;
    VPasswordField* password_ = nullptr;
    VPasswordField* confirmation_ = nullptr;
};

} // namespace velmora
