/*
 * Takes an address, sends it to the bloc as a reset request and turns the answers into a sheet, a
 * further page or a notice. Typing stores the address and redraws the form, which asks
 * canSubmit(); a submit ends in confirmForgotPassword(). That method first looks at the state the
 * form last drew and only sends a new event when that state does not settle the matter. Answers
 * come back through react(), which leads to the same two methods, emailNotFound() and
 * goToVerificationPage(), as the shortcut does.
 */
#include "features/auth/presentation/pages/forgot_password_page.h"

#include "core/common/modals/adaptive_sheet.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_password_field.h"
#include "core/error/failure_text.h"
#include "core/route/app_router.h"
#include "core/route/router_state.h"
#include "core/theme/tokens.h"
#include "core/utils/notify_user.h"
#include "core/utils/validators.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/auth/presentation/pages/auth_form_frame.h"
#include "features/auth/presentation/pages/password_recovery_form.h"
#include "features/auth/presentation/widgets/account_not_found_sheet.h"
#include "l10n/l10n_helper.h"

#include <QPointer>

namespace velmora {

namespace {

constexpr qreal kSheetHeightFactor = 0.65;

} // namespace

// email_ is declared before form_ and so already exists when the form receives callbacks that read
// it. The services' connectivity is moved into the form, as this page has no use of its own for
// it.
ForgotPasswordPage::ForgotPasswordPage(std::shared_ptr<AuthBloc> bloc, AccountPageServices services, QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)),
      form_(new PasswordRecoveryForm(this, {.title = &AuthTexts::forgotPasswordTitle,
                                            .buttonName = QStringLiteral("send"),
                                            .canSubmit = [this] { return canSubmit(); },
                                            .submit = [this] { confirmForgotPassword(); },
                                            .connectivity = std::move(services.connectivity)}))
{
    setObjectName(QStringLiteral("forgotPasswordPage"));
    emailField_ = new VEmailField({.onChanged =
                                       [this](const QString& text) {
                                           // Stored before the redraw, since canSubmit() reads
                                           // email_ and would otherwise judge the previous text.
                                           email_ = text;
                                           form_->redraw();
                                       },
                                   .validator =
                                       [](const AppLocalizations& table, const std::optional<QString>& text) {
                                           // The shared validator returns a message for a bad
                                           // address and nothing for a good one. Only whether
                                           // there is a message counts here; its words are
                                           // replaced by this page's own.
                                           return helpers::emailValidator(table, text)
                                                      ? std::optional(table.auth().forgotPasswordEmailInvalid())
                                                      : std::nullopt;
                                       },
                                   .onFieldSubmitted = [this](const QString&) { form_->submitIfValid(); }},
                                  form_->form());
    emailField_->setObjectName(QStringLiteral("email"));
    form_->setFields({emailField_});

    // Titles, labels and the button's text are set together in this callback, so they change
    // together with the language.
    keepTranslated(form_->frame(), [this](const AppLocalizations& texts) {
        form_->frame()->setTexts(texts.auth().forgotPasswordTitle(), texts.auth().forgotPasswordLine());
        emailField_->setLabel(texts.auth().authEmailLabel());
        emailField_->setHint(texts.auth().authEmailHint());
        form_->button()->setText(texts.auth().forgotPasswordSend());
    });
    form_->follow(*bloc_);
    bloc_->listen(this, [this](const AuthBloc::StatePtr& state) { react(state); });
}

VElevatedButton* ForgotPasswordPage::sendButton() const
{
    return form_->button();
}

AuthFormFrame* ForgotPasswordPage::frame() const
{
    return form_->frame();
}

bool ForgotPasswordPage::canSubmit() const
{
    // The validator returns an error, so no result means the address is good. An empty text is
    // refused before the validator is asked.
    return !email_.isEmpty() && !helpers::emailValidator(l10n(this), email_);
}

void ForgotPasswordPage::react(const AuthBloc::StatePtr& state)
{
    // Runs for the bloc's states as they arrive; those not named here leave the page as it is. An
    // account that exists needs no action at this point, only a missing one opens the sheet.
    if (const auto* account = dynamic_cast<const AuthAccountExistSuccess*>(state.get())) {
        if (!account->exists) {
            emailNotFound();
        }
    } else if (const auto* reset = dynamic_cast<const AuthResetPasswordSuccess*>(state.get())) {
        // A success without a token opens nothing, as the verification page is given the token in
        // its location.
        if (reset->token) {
            goToVerificationPage(*reset->token);
        }
    } else if (const auto* failed = dynamic_cast<const AuthResetPasswordFailure*>(state.get())) {
        helpers::notifyUser(this, failureText(failed->failure, l10n(this)));
    }
}

// Sends email_ as it stands without asking canSubmit(), so a direct caller has to check that
// first.
void ForgotPasswordPage::confirmForgotPassword()
{
    // This is the page's own focus child, null when there is none. Clearing it takes the cursor
    // out of the field before a sheet or another page opens.
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    // The answer counts only for the address it was given for. If one address was not found and
    // another is typed, the comparison fails and a new request goes out. The comparison is exact,
    // so a change of case alone also asks again.
    if (const auto* account = dynamic_cast<const AuthAccountExistSuccess*>(form_->drawn().get());
        account && !account->exists && account->email == email_) {
        emailNotFound();
        return;
    }
    if (const auto* reset = dynamic_cast<const AuthResetPasswordSuccess*>(form_->drawn().get()); reset && reset->token) {
        goToVerificationPage(*reset->token);
        return;
    }
    bloc_->add<AuthResetPassword>(AuthResetPassword::Fields{.email = email_});
}

void ForgotPasswordPage::goToVerificationPage(const Secret& token)
{
    if (AppRouter* router = AppRouter::of(this)) {
        router->push(locationWithQuery(QStringLiteral("/verify-email"),
                                       {{QStringLiteral("email"), email_},
                                        {QStringLiteral("signup_token"), token.reveal()}}));
    }
}

void ForgotPasswordPage::emailNotFound()
{
    auto* sheet = new AccountNotFoundSheet(
        email_,
        [page = QPointer<ForgotPasswordPage>(this)] {
            if (AppRouter* router = page ? AppRouter::of(page) : nullptr) {
                router->push(QStringLiteral("/signup"));
            }
        },
        this);
    // Margins take whole pixels, so the spacing tokens are rounded. The sides get none.
    const int space = qRound(tokens::spaceLg);
    vShowModalBottomSheet(sheet, this,
                          {.enableDrag = true,
                           .heightFactor = kSheetHeightFactor,
                           .isDismissible = true,
                           .padding = QMargins(0, space, 0, qRound(tokens::spaceSm))});
}

} // namespace velmora
