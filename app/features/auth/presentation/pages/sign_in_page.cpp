/*
 * Signs a person in by e-mail and password. CredentialsForm holds the fields and the button, and
 * calls login() to submit; login() adds an event to AuthBloc, whose states come back through one
 * subscription that updates the button and shows failures. The page adds the link to password
 * recovery and the wording.
 */
#include "features/auth/presentation/pages/sign_in_page.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/error/failure_text.h"
#include "core/route/app_router.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/pages/auth_form_frame.h"
#include "features/auth/presentation/pages/credentials_form.h"
#include "features/auth/presentation/widgets/invitation_line.h"
#include "l10n/app_localizations.h"

namespace velmora {

SignInPage::SignInPage(std::shared_ptr<AuthBloc> bloc, AccountPageServices services, QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)),
      form_(new CredentialsForm(this, {.title = &AuthTexts::signInTitle,
                                       .buttonName = QStringLiteral("signInButton"),
                                       .otherPage = QStringLiteral("/signup"),
                                       .submit = [this] { login(); },
                                       .services = std::move(services)}))
{
    setObjectName(QStringLiteral("signInPage"));
    // Made on the form with no text, then handed to layOut() to be placed. The press looks the
    // router up at that moment and does nothing if there is none.
    auto* forgot = new VTextButton(QString(), [this] {
        if (AppRouter* router = AppRouter::of(this)) {
            router->push(QStringLiteral("/forgot-password"));
        }
    }, {}, form_->form());
    forgot->setObjectName(QStringLiteral("forgotPassword"));
    form_->layOut(forgot);

    keepTranslated(form_->frame(), [this, forgot](const AppLocalizations& texts) {
        form_->frame()->setTexts(texts.auth().signInHeading(), texts.auth().signInLine());
        forgot->setText(texts.auth().signInForgotPassword());
        form_->button()->setText(texts.auth().signInButton());
        form_->invitation()->setTexts(texts.auth().signInNoAccount(), texts.auth().signInCreateAccount());
    });

    bloc_->bind(this, [this](const AuthBloc::StatePtr& state) {
        // Any state other than loading ends the busy look, so a failure frees the button without a
        // special case.
        form_->button()->setLoading(dynamic_cast<const AuthLoading*>(state.get()) != nullptr);
        form_->showFailureOf<AuthSignInFailure>(state, failureText);
        // Runs for every state, after the loading flag and any failure have been applied.
        form_->updateButton();
    });
}

VEmailField* SignInPage::emailField() const
{
    return form_->emailField();
}

VPasswordField* SignInPage::passwordField() const
{
    return form_->passwordField();
}

VElevatedButton* SignInPage::signInButton() const
{
    return form_->button();
}

AuthFormFrame* SignInPage::frame() const
{
    return form_->frame();
}

// Reads both fields at the moment of submitting, so the page keeps no copy of what was typed. The
// password is wrapped in Secret before it goes into the event.
void SignInPage::login()
{
    form_->clearFieldFocus();
    bloc_->add<AuthSignIn>(form_->email(), Secret(form_->password()));
}

} // namespace velmora
