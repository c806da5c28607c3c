#include "features/auth/presentation/pages/signup_page.h"

#include "core/common/layout/v_layout.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/v_alert_dialog.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_password_field.h"
#include "core/common/widgets/v_terms_privacy_policy.h"
#include "core/error/failure_text.h"
#include "core/route/app_router.h"
#include "core/route/router_state.h"
#include "core/theme/tokens.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/credentials.h"
#include "features/auth/presentation/pages/auth_form_frame.h"
#include "features/auth/presentation/widgets/invitation_line.h"
#include "features/auth/presentation/widgets/signup_confirmation_dialog.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QApplication>
#include <QVBoxLayout>

namespace velmora {

namespace {

// An error the state holder did not foresee has a sentence of its own on this page.
QString signupFailureText(const Failure& failure, const AppLocalizations& texts)
{
    return failure.kind == FailureKind::Unexpected ? texts.signUpUnexpectedFailure() : failureText(failure, texts);
}

} // namespace

SignupPage::SignupPage(std::shared_ptr<AuthBloc> bloc, QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)), frame_(new AuthFormFrame(this))
{
    setObjectName(QStringLiteral("signupPage"));
    QWidget* form = frame_->form();
    email_ = new VEmailField({.onChanged = [this](const QString& text) { emailText_ = text; updateButton(); },
                              .onFieldSubmitted = [this](const QString&) { submitFromField(); }},
                             form);
    password_ = new VPasswordField({.onChanged = [this](const QString& text) { passwordText_ = text; updateButton(); },
                                    .onFieldSubmitted = [this](const QString&) { submitFromField(); }},
                                   form);
    button_ = new VElevatedButton(QString(), nullptr, {}, form);
    button_->setObjectName(QStringLiteral("createAccountButton"));
    auto* invitation = new InvitationLine([this] {
        if (AppRouter* router = AppRouter::of(this)) {
            router->replace(QStringLiteral("/signin"));
        }
    }, form);

    QVBoxLayout* column = frame_->formColumn();
    column->addWidget(email_);
    column->addSpacing(qRound(tokens::spaceLg));
    column->addWidget(password_);
    column->addSpacing(qRound(tokens::spaceXxl));
    column->addWidget(button_);
    column->addSpacing(qRound(tokens::spaceXxl));
    column->addWidget(new VTermsPrivacyPolicy({}, form));
    column->addSpacing(qRound(tokens::spaceLg));
    column->addWidget(invitation);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame_);

    frame_->texts()->add([this, invitation](const AppLocalizations& texts) {
        frame_->layout()->setTitle(texts.signUpTitle());
        frame_->heading()->setText(texts.signUpHeading());
        frame_->line()->setText(texts.signUpLine());
        email_->setLabel(texts.authEmailLabel());
        email_->setHint(texts.authEmailHint());
        password_->setLabel(texts.authPasswordLabel());
        button_->setText(texts.signUpButton());
        invitation->setTexts(texts.signUpHaveAccount(), texts.signUpSignIn());
    });
    updateButton();

    bloc_->bind(this, [this](const AuthBloc::StatePtr& state) {
        const auto* failed = dynamic_cast<const AuthSignUpFailure*>(state.get());
        frame_->showError(failed ? signupFailureText(failed->failure, l10n(this)) : QString());
    });
    bloc_->listen(this, [this](const AuthBloc::StatePtr& state) {
        if (!dynamic_cast<const AuthSignUpSuccess*>(state.get())) {
            return;
        }
        // The page and its dialog go together.
        closeDialog();
        if (AppRouter* router = AppRouter::of(this)) {
            router->go(locationWithQuery(QStringLiteral("/verify-email"), QStringLiteral("email"), emailText_));
        }
    });
}

SignupPage::~SignupPage()
{
    // The dialog stands over the window, not the page: it must not outlive the page it acts for.
    closeDialog();
}

void SignupPage::closeDialog()
{
    if (dialog_) {
        PresenterOverlay::of(dialog_)->close();
        dialog_ = nullptr;
    }
}

void SignupPage::updateButton()
{
    button_->setOnPressed(canSignIn(l10n(this), emailText_, passwordText_) ? std::function<void()>([this] { signup(); })
                                                                             : nullptr);
}

void SignupPage::submitFromField()
{
    if (frame_->form()->validate()) {
        signup();
    }
}

void SignupPage::clearFieldFocus()
{
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
        focused->clearFocus();
    }
}

void SignupPage::signup()
{
    if (dialog_) {
        return;
    }
    const auto close = [this] { closeDialog(); };
    dialog_ = new SignupConfirmationDialog(
        bloc_, emailText_,
        {.signup = [this] { bloc_->add<AuthSignUp>(emailText_, Secret(passwordText_)); },
         .changeEmail = [this, close] {
             clearFieldFocus();
             close();
         },
         .tryAnotherEmail = close,
         .signin = [this, close] {
             AppRouter* router = AppRouter::of(this);
             close();
             if (router) {
                 router->go(QStringLiteral("/signin"));
             }
         }});
    vShowAlertDialog(dialog_, this);
}

} // namespace velmora
