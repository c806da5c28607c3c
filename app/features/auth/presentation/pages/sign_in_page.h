#pragma once

#include <QWidget>

#include <memory>

namespace velmora {

class AuthBloc;
class AuthFormFrame;
class VElevatedButton;
class VEmailField;
class VPasswordField;
class VTextButton;

// "/signin": e-mail and password. The button sends only valid fields; Enter in a field validates the
// form and sends when it passes (empty fields pass). A failed sign-in shows its error card until the
// next request; a successful one is the route guard's to leave.
class SignInPage : public QWidget {
    Q_OBJECT
public:
    explicit SignInPage(std::shared_ptr<AuthBloc> bloc, QWidget* parent = nullptr);

    VEmailField* emailField() const { return email_; }
    VPasswordField* passwordField() const { return password_; }
    VElevatedButton* signInButton() const { return button_; }
    AuthFormFrame* frame() const { return frame_; }

private:
    void login();
    void submitFromField();
    void updateButton();

    std::shared_ptr<AuthBloc> bloc_;
    AuthFormFrame* frame_;
    VEmailField* email_;
    VPasswordField* password_;
    VElevatedButton* button_;
    QString emailText_;
    QString passwordText_;
    bool loading_ = false;
};

} // namespace velmora
