#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace velmora {

class AuthBloc;
class VElevatedButton;
class VLabel;

// The sign-up page's confirmation, chosen anew on every AuthBloc state: the e-mail-in-use variant
// while the state says that this very e-mail has an account, else the confirm variant, whose
// "Create Account" starts the sign-up (disabled with a spinner while a request runs).
class SignupConfirmationDialog : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        // "Create Account": adds the sign-up with the page's fields.
        std::function<void()> signup;
        // "Change Email": takes the focus from the page's fields and closes.
        std::function<void()> changeEmail;
        // "Try another email": closes.
        std::function<void()> tryAnotherEmail;
        // "Sign in": closes and goes to the sign-in page.
        std::function<void()> signin;
    };

    static constexpr int kMinWidth = 352;
    static constexpr int kMaxWidth = 440;

    SignupConfirmationDialog(std::shared_ptr<AuthBloc> bloc, QString email, Actions actions, QWidget* parent = nullptr);

    bool showsEmailInUse() const;
    VElevatedButton* createAccountButton() const { return create_; }

private:
    QWidget* buildConfirm();
    QWidget* buildInUse();

    QString email_;
    Actions actions_;
    QWidget* confirm_;
    QWidget* inUse_;
    VElevatedButton* create_ = nullptr;
};

} // namespace velmora
