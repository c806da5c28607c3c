#pragma once

#include "features/auth/presentation/pages/account_page_services.h"
#include "features/auth/presentation/widgets/signup_confirmation_dialog.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace velmora {

class AuthBloc;
class AuthFormFrame;
class CredentialsForm;
class VElevatedButton;
class VEmailField;
class VPasswordField;

// "/signup": e-mail and password, confirmed in a dialog before anything is sent. The dialog turns
// into its e-mail-in-use variant when the server knows the address; a created account goes on to
// the e-mail check with the address in the query.
class SignupPage : public QWidget {
    Q_OBJECT
public:
    SignupPage(std::shared_ptr<AuthBloc> bloc, AccountPageServices services, QWidget* parent = nullptr);
    ~SignupPage() override;

    VEmailField* emailField() const;
    VPasswordField* passwordField() const;
    VElevatedButton* createAccountButton() const;
    AuthFormFrame* frame() const;
    // The open confirmation; null while none is open.
    SignupConfirmationDialog* confirmation() const { return dialog_; }

    // Opens the confirmation for the typed e-mail and password.
    void signup();

private:
    void closeDialog();

    std::shared_ptr<AuthBloc> bloc_;
    CredentialsForm* form_;
    QPointer<SignupConfirmationDialog> dialog_;
};

} // namespace velmora
