#pragma once

#include "core/common/widgets/live_texts.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/pages/account_page_services.h"

#include <QObject>

#include <functional>

class QWidget;

namespace velmora {

class AppLocalizations;
class AuthFormFrame;
class InvitationLine;
class VElevatedButton;
class VEmailField;
class VForm;
class VPasswordField;

// What the sign-in and sign-up pages share: the form frame filling the page, the e-mail and password
// fields (Enter validates the form and submits when it passes), the button pressable while both hold
// valid text, the terms, the invitation to the other page and the error card of the page's failure.
class CredentialsForm : public QObject {
    Q_OBJECT
public:
    struct Options {
        // The scaffold's title.
        LocalizedText title;
        // The button's object name.
        QString buttonName;
        // Where the invitation leads; it replaces this page.
        QString otherPage;
        std::function<void()> submit;
        AccountPageServices services;
    };

    // Makes the frame and the two fields; the page adds what goes under the password, then layOut().
    CredentialsForm(QWidget* page, Options options);

    // Makes the button and the invitation after whatever the page made on form() (so the keyboard
    // reaches them in that order) and stacks all: `underPassword`, when given, right-aligned close
    // under the password.
    void layOut(QWidget* underPassword = nullptr);
    // Lets the button send while both fields hold valid text.
    void updateButton();
    // Shows the error card while `state` is a `FailureState`, in `text`'s words; hides it otherwise.
    template <typename FailureState>
    void showFailureOf(const AuthBloc::StatePtr& state, QString (*text)(const Failure&, const AppLocalizations&))
    {
        const auto* failed = dynamic_cast<const FailureState*>(state.get());
        showError(failed ? text(failed->failure, texts()) : QString());
    }
    // Takes the keyboard focus from the page's fields.
    void clearFieldFocus();

    const QString& email() const { return emailText_; }
    const QString& password() const { return passwordText_; }
    AuthFormFrame* frame() const { return frame_; }
    VForm* form() const;
    VEmailField* emailField() const { return email_; }
    VPasswordField* passwordField() const { return password_; }
    VElevatedButton* button() const { return button_; }
    InvitationLine* invitation() const { return invitation_; }

private:
    void showError(const QString& message);
    const AppLocalizations& texts() const;

    Options options_;
    QWidget* page_;
    AuthFormFrame* frame_;
    VEmailField* email_;
    VPasswordField* password_;
    VElevatedButton* button_ = nullptr;
    InvitationLine* invitation_ = nullptr;
    QString emailText_;
    QString passwordText_;
};

} // namespace velmora
