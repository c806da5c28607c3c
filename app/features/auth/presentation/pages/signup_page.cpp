/*
 * Collects an e-mail and a password through the shared credentials form and sends them only after
 * a confirmation dialog. The form's submit callback opens the dialog, the dialog's signup callback
 * adds the event to the bloc, and the bloc's states come back here: a failure goes to the form, a
 * success closes the dialog and moves on to the verification page. dialog_ tells whether a
 * confirmation is open, and closeDialog is what ends one from this side.
 */
#include "features/auth/presentation/pages/signup_page.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/v_alert_dialog.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/error/failure_text.h"
#include "core/route/app_router.h"
#include "core/route/router_state.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/pages/auth_form_frame.h"
#include "features/auth/presentation/pages/credentials_form.h"
#include "features/auth/presentation/widgets/invitation_line.h"
#include "features/auth/presentation/widgets/signup_confirmation_dialog.h"
#include "l10n/app_localizations.h"

namespace velmora {

namespace {

// An error the state holder did not foresee has a sentence of its own on this page.
QString signupFailureText(const Failure& failure, const AppLocalizations& texts)
{
    return failure.kind == FailureKind::Unexpected ? texts.auth().signUpUnexpectedFailure() : failureText(failure, texts);
}

} // namespace

SignupPage::SignupPage(std::shared_ptr<AuthBloc> bloc, AccountPageServices services, QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)),
      form_(new CredentialsForm(this, {.title = &AuthTexts::signUpTitle,
                                       .buttonName = QStringLiteral("createAccountButton"),
                                       .otherPage = QStringLiteral("/signin"),
                                       .submit = [this] { signup(); },
                                       .services = std::move(services)}))
{
    setObjectName(QStringLiteral("signupPage"));
    form_->layOut();

    keepTranslated(form_->frame(), [this](const AppLocalizations& texts) {
        form_->frame()->setTexts(texts.auth().signUpHeading(), texts.auth().signUpLine());
        form_->button()->setText(texts.auth().signUpButton());
        form_->invitation()->setTexts(texts.auth().signUpHaveAccount(), texts.auth().signUpSignIn());
    });
    form_->updateButton();

    bloc_->bind(this, [this](const AuthBloc::StatePtr& state) {
        form_->showFailureOf<AuthSignUpFailure>(state, signupFailureText);
    });
    // Only success is acted on here. The other states return at once, and a failure is shown by
    // the binding above.
    bloc_->listen(this, [this](const AuthBloc::StatePtr& state) {
        if (!dynamic_cast<const AuthSignUpSuccess*>(state.get())) {
            return;
        }
        // The page and its dialog go together.
        closeDialog();
        if (AppRouter* router = AppRouter::of(this)) {
            // The address is read from the form at this moment, not from the success state.
            // Without a router the dialog still closes and the page stays.
            router->go(locationWithQuery(QStringLiteral("/verify-email"), QStringLiteral("email"), form_->email()));
        }
    });
}

SignupPage::~SignupPage()
{
    // The dialog stands over the window, not the page: it must not outlive the page it acts for.
    closeDialog();
}

// May be called repeatedly: when no dialog was opened, or it has already been destroyed, the
// QPointer is null and nothing happens. Clearing it here lets signup() open a new confirmation at
// once, even if the old dialog is destroyed a little later.
void SignupPage::closeDialog()
{
    if (dialog_) {
        PresenterOverlay::of(dialog_)->close();
        dialog_ = nullptr;
    }
}

VEmailField* SignupPage::emailField() const
{
    return form_->emailField();
}

VPasswordField* SignupPage::passwordField() const
{
    return form_->passwordField();
}

VElevatedButton* SignupPage::createAccountButton() const
{
    return form_->button();
}

AuthFormFrame* SignupPage::frame() const
{
    return form_->frame();
}

// A call while a confirmation is open does nothing, so there is one dialog at most. The dialog
// gets the address typed when it opens, while its signup callback reads e-mail and password from
// the form again at the press.
void SignupPage::signup()
{
    if (dialog_) {
        return;
    }
    const auto close = [this] { closeDialog(); };
    dialog_ = new SignupConfirmationDialog(
        bloc_, form_->email(),
        {.signup = [this] { bloc_->add<AuthSignUp>(form_->email(), Secret(form_->password())); },
         .changeEmail = [this, close] {
             form_->clearFieldFocus();
             close();
         },
         .tryAnotherEmail = close,
         .signin = [this, close] {
             // The router goes into a local before the dialog closes, so the navigation afterwards
             // needs neither the page nor this callback's captures.
             AppRouter* router = AppRouter::of(this);
             close();
             if (router) {
                 router->go(QStringLiteral("/signin"));
             }
         }});
    vShowAlertDialog(dialog_, this);
}

} // namespace velmora
