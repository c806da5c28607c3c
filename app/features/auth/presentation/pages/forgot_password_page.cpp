#include "features/auth/presentation/pages/forgot_password_page.h"

#include "core/common/layout/v_layout.h"
#include "core/common/modals/adaptive_sheet.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_password_field.h"
#include "core/error/failure_text.h"
#include "core/route/app_router.h"
#include "core/route/router_state.h"
#include "core/theme/tokens.h"
#include "core/utils/notify_user.h"
#include "core/utils/validators.h"
#include "features/auth/presentation/pages/auth_form_frame.h"
#include "features/auth/presentation/widgets/account_not_found_sheet.h"
#include "features/auth/presentation/widgets/remember_password_button.h"
#include "l10n/l10n_helper.h"

#include <QPointer>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kSheetHeightFactor = 0.65;

} // namespace

ForgotPasswordPage::ForgotPasswordPage(std::shared_ptr<AuthBloc> bloc, QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)), frame_(new AuthFormFrame(this))
{
    setObjectName(QStringLiteral("forgotPasswordPage"));
    QWidget* form = frame_->form();
    emailField_ = new VEmailField({.onChanged =
                                       [this](const QString& text) {
                                           email_ = text;
                                           draw(drawn_);
                                       },
                                   .validator =
                                       [](const AppLocalizations& table, const std::optional<QString>& text) {
                                           return helpers::emailValidator(table, text)
                                                      ? std::optional(table.forgotPasswordEmailInvalid())
                                                      : std::nullopt;
                                       },
                                   .onFieldSubmitted =
                                       [this](const QString&) {
                                           if (frame_->form()->validate()) {
                                               confirmForgotPassword();
                                           }
                                       }},
                                  form);
    emailField_->setObjectName(QStringLiteral("email"));
    send_ = new VElevatedButton(QString(), nullptr, {}, form);
    send_->setObjectName(QStringLiteral("send"));

    QVBoxLayout* column = frame_->formColumn();
    column->addWidget(emailField_);
    column->addSpacing(qRound(tokens::spaceXl));
    column->addWidget(send_);
    column->addSpacing(qRound(tokens::spaceXxl));
    column->addWidget(new RememberPasswordButton(form));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame_);

    frame_->texts()->add([this](const AppLocalizations& texts) {
        frame_->layout()->setTitle(texts.forgotPasswordTitle());
        frame_->heading()->setText(texts.forgotPasswordTitle());
        frame_->line()->setText(texts.forgotPasswordLine());
        emailField_->setLabel(texts.authEmailLabel());
        emailField_->setHint(texts.authEmailHint());
        send_->setText(texts.forgotPasswordSend());
    });
    bloc_->bind(this, [this](const AuthBloc::StatePtr& state) { draw(state); });
    bloc_->listen(this, [this](const AuthBloc::StatePtr& state) { react(state); });
}

bool ForgotPasswordPage::canSubmit() const
{
    return !email_.isEmpty() && !helpers::emailValidator(l10n(this), email_);
}

void ForgotPasswordPage::draw(const AuthBloc::StatePtr& state)
{
    drawn_ = state;
    if (!send_) {
        return;
    }
    const bool loading = dynamic_cast<const AuthLoading*>(state.get()) != nullptr;
    send_->setLoading(loading);
    send_->setOnPressed(canSubmit() ? std::function<void()>([this] { confirmForgotPassword(); }) : nullptr);
}

void ForgotPasswordPage::react(const AuthBloc::StatePtr& state)
{
    if (const auto* account = dynamic_cast<const AuthAccountExistSuccess*>(state.get())) {
        if (!account->exists) {
            emailNotFound();
        }
    } else if (const auto* reset = dynamic_cast<const AuthResetPasswordSuccess*>(state.get())) {
        if (reset->token) {
            goToVerificationPage(*reset->token);
        }
    } else if (const auto* failed = dynamic_cast<const AuthResetPasswordFailure*>(state.get())) {
        helpers::notifyUser(this, failureText(failed->failure, l10n(this)));
    }
}

void ForgotPasswordPage::confirmForgotPassword()
{
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    if (const auto* account = dynamic_cast<const AuthAccountExistSuccess*>(drawn_.get());
        account && !account->exists && account->email == email_) {
        emailNotFound();
        return;
    }
    if (const auto* reset = dynamic_cast<const AuthResetPasswordSuccess*>(drawn_.get()); reset && reset->token) {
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
    const int space = qRound(tokens::spaceLg);
    vShowModalBottomSheet(sheet, this,
                          {.enableDrag = true,
                           .heightFactor = kSheetHeightFactor,
                           .isDismissible = true,
                           .padding = QMargins(0, space, 0, qRound(tokens::spaceSm))});
}

} // namespace velmora
