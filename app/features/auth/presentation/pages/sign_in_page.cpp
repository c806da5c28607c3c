#include "features/auth/presentation/pages/sign_in_page.h"

#include "core/common/layout/v_layout.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_password_field.h"
#include "core/common/widgets/v_terms_privacy_policy.h"
#include "core/common/widgets/v_text_button.h"
#include "core/error/failure_text.h"
#include "core/route/app_router.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/credentials.h"
#include "features/auth/presentation/pages/auth_form_frame.h"
#include "features/auth/presentation/widgets/invitation_line.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QApplication>
#include <QVBoxLayout>

namespace velmora {

SignInPage::SignInPage(std::shared_ptr<AuthBloc> bloc, QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)), frame_(new AuthFormFrame(this))
{
    setObjectName(QStringLiteral("signInPage"));
    QWidget* form = frame_->form();
    email_ = new VEmailField({.onChanged = [this](const QString& text) { emailText_ = text; updateButton(); },
                              .onFieldSubmitted = [this](const QString&) { submitFromField(); }},
                             form);
    password_ = new VPasswordField({.onChanged = [this](const QString& text) { passwordText_ = text; updateButton(); },
                                    .onFieldSubmitted = [this](const QString&) { submitFromField(); }},
                                   form);
    auto* forgot = new VTextButton(QString(), [this] {
        if (AppRouter* router = AppRouter::of(this)) {
            router->push(QStringLiteral("/forgot-password"));
        }
    }, {}, form);
    forgot->setObjectName(QStringLiteral("forgotPassword"));
    button_ = new VElevatedButton(QString(), nullptr, {}, form);
    button_->setObjectName(QStringLiteral("signInButton"));
    auto* invitation = new InvitationLine([this] {
        if (AppRouter* router = AppRouter::of(this)) {
            router->replace(QStringLiteral("/signup"));
        }
    }, form);

    QVBoxLayout* column = frame_->formColumn();
    column->addWidget(email_);
    column->addSpacing(qRound(tokens::spaceLg));
    column->addWidget(password_);
    column->addSpacing(qRound(tokens::spaceXs));
    column->addWidget(forgot, 0, Qt::AlignRight);
    column->addSpacing(qRound(tokens::spaceLg));
    column->addWidget(button_);
    column->addSpacing(qRound(tokens::spaceXxl));
    column->addWidget(new VTermsPrivacyPolicy({}, form));
    column->addSpacing(qRound(tokens::spaceLg));
    column->addWidget(invitation);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame_);

    frame_->texts()->add([this, forgot, invitation](const AppLocalizations& texts) {
        frame_->layout()->setTitle(texts.signInTitle());
        frame_->heading()->setText(texts.signInHeading());
        frame_->line()->setText(texts.signInLine());
        email_->setLabel(texts.authEmailLabel());
        email_->setHint(texts.authEmailHint());
        password_->setLabel(texts.authPasswordLabel());
        forgot->setText(texts.signInForgotPassword());
        button_->setText(texts.signInButton());
        invitation->setTexts(texts.signInNoAccount(), texts.signInCreateAccount());
    });

    bloc_->bind(this, [this](const AuthBloc::StatePtr& state) {
        loading_ = dynamic_cast<const AuthLoading*>(state.get()) != nullptr;
        const auto* failed = dynamic_cast<const AuthSignInFailure*>(state.get());
        frame_->showError(failed ? failureText(failed->failure, l10n(this)) : QString());
        updateButton();
    });
}

void SignInPage::updateButton()
{
    button_->setLoading(loading_);
    button_->setOnPressed(canSignIn(l10n(this), emailText_, passwordText_) ? std::function<void()>([this] { login(); })
                                                                             : nullptr);
}

void SignInPage::submitFromField()
{
    if (frame_->form()->validate()) {
        login();
    }
}

void SignInPage::login()
{
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
        focused->clearFocus();
    }
    bloc_->add<AuthSignIn>(emailText_, Secret(passwordText_));
}

} // namespace velmora
