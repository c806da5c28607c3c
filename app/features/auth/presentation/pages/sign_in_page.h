#pragma once

#include "features/auth/presentation/pages/account_page_services.h"

#include <QWidget>

#include <memory>

namespace velmora {

class AuthBloc;
class AuthFormFrame;
class CredentialsForm;
class VElevatedButton;
class VEmailField;
class VPasswordField;

// "/signin": e-mail and password. The button sends only valid fields; Enter in a field validates the
// form and sends when it passes (empty fields pass). A failed sign-in shows its error card until the
// next request; a successful one is the route guard's to leave.
class SignInPage : public QWidget {
    Q_OBJECT
public:
    SignInPage(std::shared_ptr<AuthBloc> bloc, AccountPageServices services, QWidget* parent = nullptr);

    VEmailField* emailField() const;
    VPasswordField* passwordField() const;
    VElevatedButton* signInButton() const;
    AuthFormFrame* frame() const;

private:
    void login();

    std::shared_ptr<AuthBloc> bloc_;
    CredentialsForm* form_;
};

} // namespace velmora
