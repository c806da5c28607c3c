/*
 * Lets a person choose a new password and sends it with the token the page was given.
 * PasswordRecoveryForm owns the button's look and asks this page, through callbacks, whether it
 * can submit and how. The page keeps both typed texts, adds an event to AuthBloc, and answers the
 * resulting state with a dialog or an error notice.
 */
#include "features/auth/presentation/pages/reset_password_page.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/modals/v_alert_dialog.h"
#include "core/common/widgets/v_password_field.h"
#include "core/error/failure_text.h"
#include "core/utils/notify_user.h"
#include "core/utils/validators.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/auth/presentation/pages/auth_form_frame.h"
#include "features/auth/presentation/pages/password_recovery_form.h"
#include "features/auth/presentation/widgets/account_dialog_content.h"
#include "l10n/l10n_helper.h"

namespace velmora {

ResetPasswordPage::ResetPasswordPage(Secret signupToken, std::shared_ptr<AuthBloc> bloc, AccountPageServices services,
                                     QWidget* parent)
    : QWidget(parent), signupToken_(std::move(signupToken)), bloc_(std::move(bloc)),
      form_(new PasswordRecoveryForm(this, {.title = &AuthTexts::resetPasswordAppBarTitle,
                                            .buttonName = QStringLiteral("submit"),
                                            .canSubmit = [this] { return canSubmit(); },
                                            .submit = [this] { resetPassword(); },
                                            .connectivity = std::move(services.connectivity)}))
{
    setObjectName(QStringLiteral("resetPasswordPage"));
    const auto submitOnEnter = [this](const QString&) { form_->submitIfValid(); };
    password_ = new VPasswordField({.onChanged =
                                        [this](const QString& text) {
                                            passwordText_ = text;
                                            // canSubmit() reads the text just stored, so the
                                            // button has to be drawn again after the assignment,
                                            // not before. The confirmation field has no such call
                                            // because canSubmit() does not look at it.
                                            form_->redraw();
                                        },
                                    .onFieldSubmitted = submitOnEnter},
                                   form_->form());
    password_->setObjectName(QStringLiteral("newPassword"));
    confirmation_ = new VPasswordField({.onChanged = [this](const QString& text) { confirmationText_ = text; },
                                        .onFieldSubmitted = submitOnEnter},
                                       form_->form());
    confirmation_->setObjectName(QStringLiteral("confirmPassword"));
    // Must come before the texts and follow(): it creates the button that both of them use.
    form_->setFields({password_, confirmation_});

    keepTranslated(form_->frame(), [this](const AppLocalizations& texts) {
        form_->frame()->setTexts(texts.auth().resetPasswordHeading(), texts.auth().resetPasswordLine());
        password_->setLabel(texts.auth().resetPasswordNewLabel());
        confirmation_->setLabel(texts.auth().resetPasswordConfirmLabel());
        form_->button()->setText(texts.auth().resetPasswordSubmit());
    });
    form_->follow(*bloc_);
    // A second subscription beside the form's: the form draws the button, and this one handles the
    // outcome.
    bloc_->listen(this, [this](const AuthBloc::StatePtr& state) { react(state); });
}

VElevatedButton* ResetPasswordPage::submitButton() const
{
    return form_->button();
}

AuthFormFrame* ResetPasswordPage::frame() const
{
    return form_->frame();
}

// A result from the validator means the text is refused. The empty text is ruled out separately,
// so it fails whatever the validator says of it.
bool ResetPasswordPage::canSubmit() const
{
    return !passwordText_.isEmpty() && !helpers::passwordValidator(l10n(this), passwordText_);
}

// Other states, such as loading, pass through without effect here.
void ResetPasswordPage::react(const AuthBloc::StatePtr& state)
{
    if (dynamic_cast<const AuthResetPasswordSuccess*>(state.get())) {
        showSuccess();
    } else if (const auto* failed = dynamic_cast<const AuthResetPasswordFailure*>(state.get())) {
        helpers::notifyUser(this, failureText(failed->failure, l10n(this)), {.type = FlushBarType::error});
    }
}

void ResetPasswordPage::resetPassword()
{
    // Takes the keyboard focus off the field before sending; focusWidget() is null when nothing on
    // the page has had focus.
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    // The token is copied from the member, not moved, so the person can try again after a failure.
    bloc_->add<AuthResetPassword>(AuthResetPassword::Fields{.password = Secret(passwordText_),
                                                            .confirmPassword = Secret(confirmationText_),
                                                            .token = signupToken_,
                                                            .skipAccountCheck = true});
}

// The texts are read once, when the dialog is built, and are not registered with keepTranslated.
void ResetPasswordPage::showSuccess()
{
    const AuthTexts& texts = l10n(this).auth();
    auto* content = buildAccountDialogContent(
        {.picture = QStringLiteral(":/svgs/password_reset.svg"),
               .title = texts.resetPasswordSuccessTitle(),
               .line = texts.resetPasswordSuccessLine(),
               .action = texts.resetPasswordSuccessLogin(),
               .onAction = closeAndGo(this, QStringLiteral("/signin"))});
    content->setObjectName(QStringLiteral("resetSuccess"));
    vShowAlertDialog(content, this);
}

} // namespace velmora
