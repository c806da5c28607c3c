#include "features/auth/presentation/pages/reset_password_page.h"

#include "core/common/layout/v_layout.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_label.h"
#include "core/common/modals/v_alert_dialog.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_password_field.h"
#include "core/error/failure_text.h"
#include "core/route/app_router.h"
#include "core/theme/tokens.h"
#include "core/utils/notify_user.h"
#include "core/utils/validators.h"
#include "features/auth/presentation/pages/auth_form_frame.h"
#include "features/auth/presentation/widgets/account_dialog_content.h"
#include "features/auth/presentation/widgets/remember_password_button.h"
#include "l10n/l10n_helper.h"

#include <QPointer>
#include <QVBoxLayout>

namespace velmora {

ResetPasswordPage::ResetPasswordPage(Secret signupToken, std::shared_ptr<AuthBloc> bloc, QWidget* parent)
    : QWidget(parent), signupToken_(std::move(signupToken)), bloc_(std::move(bloc)), frame_(new AuthFormFrame(this))
{
    setObjectName(QStringLiteral("resetPasswordPage"));
    QWidget* form = frame_->form();
    const auto submitOnEnter = [this](const QString&) {
        if (frame_->form()->validate()) {
            resetPassword();
        }
    };
    password_ = new VPasswordField({.onChanged =
                                        [this](const QString& text) {
                                            passwordText_ = text;
                                            draw(drawn_);
                                        },
                                    .onFieldSubmitted = submitOnEnter},
                                   form);
    password_->setObjectName(QStringLiteral("newPassword"));
    confirmation_ = new VPasswordField({.onChanged = [this](const QString& text) { confirmationText_ = text; },
                                        .onFieldSubmitted = submitOnEnter},
                                       form);
    confirmation_->setObjectName(QStringLiteral("confirmPassword"));
    submit_ = new VElevatedButton(QString(), nullptr, {}, form);
    submit_->setObjectName(QStringLiteral("submit"));

    QVBoxLayout* column = frame_->formColumn();
    column->addWidget(password_);
    column->addSpacing(qRound(tokens::spaceLg));
    column->addWidget(confirmation_);
    column->addSpacing(qRound(tokens::spaceXl));
    column->addWidget(submit_);
    column->addSpacing(qRound(tokens::spaceXxl));
    column->addWidget(new RememberPasswordButton(form));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame_);

    frame_->texts()->add([this](const AppLocalizations& texts) {
        frame_->layout()->setTitle(texts.resetPasswordAppBarTitle());
        frame_->heading()->setText(texts.resetPasswordHeading());
        frame_->line()->setText(texts.resetPasswordLine());
        password_->setLabel(texts.resetPasswordNewLabel());
        confirmation_->setLabel(texts.resetPasswordConfirmLabel());
        submit_->setText(texts.resetPasswordSubmit());
    });
    bloc_->bind(this, [this](const AuthBloc::StatePtr& state) { draw(state); });
    bloc_->listen(this, [this](const AuthBloc::StatePtr& state) { react(state); });
}

bool ResetPasswordPage::canSubmit() const
{
    return !passwordText_.isEmpty() && !helpers::passwordValidator(l10n(this), passwordText_);
}

void ResetPasswordPage::draw(const AuthBloc::StatePtr& state)
{
    drawn_ = state;
    if (!submit_) {
        return;
    }
    submit_->setLoading(dynamic_cast<const AuthLoading*>(state.get()) != nullptr);
    submit_->setOnPressed(canSubmit() ? std::function<void()>([this] { resetPassword(); }) : nullptr);
}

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
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    bloc_->add<AuthResetPassword>(AuthResetPassword::Fields{.password = Secret(passwordText_),
                                                            .confirmPassword = Secret(confirmationText_),
                                                            .token = signupToken_,
                                                            .skipAccountCheck = true});
}

void ResetPasswordPage::showSuccess()
{
    const AppLocalizations& texts = l10n(this);
    auto* content = buildAccountDialogContent(
        {.picture = QStringLiteral(":/svgs/password_reset.svg"),
               .title = texts.resetPasswordSuccessTitle(),
               .line = texts.resetPasswordSuccessLine(),
               .action = texts.resetPasswordSuccessLogin(),
               .onAction = [page = QPointer<ResetPasswordPage>(this)](QWidget* dialog) {
                   AppRouter* router = page ? AppRouter::of(page) : nullptr;
                   if (PresenterOverlay* overlay = PresenterOverlay::of(dialog)) {
                       overlay->close();
                   }
                   if (router) {
                       router->go(QStringLiteral("/signin"));
                   }
               }});
    content->setObjectName(QStringLiteral("resetSuccess"));
    vShowAlertDialog(content, this);
}

} // namespace velmora
