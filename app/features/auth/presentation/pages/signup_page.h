#pragma once

#include "features/auth/presentation/widgets/signup_confirmation_dialog.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace velmora {

class AuthBloc;
class AuthFormFrame;
class VElevatedButton;
class VEmailField;
class VPasswordField;

// "/signup": e-mail and password, confirmed in a dialog before anything is sent. The dialog turns
// into its e-mail-in-use variant when the server knows the address; a created account goes on to
// the e-mail check with the address in the query.
class SignupPage : public QWidget {
    Q_OBJECT
public:
    explicit SignupPage(std::shared_ptr<AuthBloc> bloc, QWidget* parent = nullptr);
    ~SignupPage() override;

    VEmailField* emailField() const { return email_; }
    VPasswordField* passwordField() const { return password_; }
    VElevatedButton* createAccountButton() const { return button_; }
    AuthFormFrame* frame() const { return frame_; }
    // The open confirmation; null while none is open.
    SignupConfirmationDialog* confirmation() const { return dialog_; }

    // Opens the confirmation for the typed e-mail and password.
    void signup();

private:
    void submitFromField();
    void updateButton();
    void clearFieldFocus();
    void closeDialog();

    std::shared_ptr<AuthBloc> bloc_;
    AuthFormFrame* frame_;
    VEmailField* email_;
    VPasswordField* password_;
    VElevatedButton* button_;
    QPointer<SignupConfirmationDialog> dialog_;
    QString emailText_;
    QString passwordText_;
};

} // namespace velmora
