#pragma once

#include "core/route/route_arguments.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/pages/account_page_services.h"

#include <QWidget>

#include <memory>

namespace velmora {

class AuthFormFrame;
class ResendCountdown;
class SingleShotTimer;
class VDivider;
class VElevatedButton;
class VLabel;
class VLoader;
class VTextButton;
class VerificationCodeController;
class VerificationCodeInput;

// "/verify-email": the six-digit code the server mailed, checked through AuthBloc. Without a reset
// token it confirms a new account and leads to the profile wizard; with one it leads to the new
// password page with the token. A new code may be asked for three times, each followed by a longer
// wait.
class VerifyAccountPage : public QWidget {
    Q_OBJECT
public:
    // `ticker` (taken) paces the resend wait; a real one-second wait when none.
    VerifyAccountPage(VerifyEmailArguments arguments, std::shared_ptr<AuthBloc> bloc, AccountPageServices services,
                      SingleShotTimer* ticker = nullptr, QWidget* parent = nullptr);
    ~VerifyAccountPage() override;

    // The code of the last completion, which Submit sends.
    const QString& code() const { return code_; }
    // The code is six characters long.
    bool codeSubmit() const;
    void submit();
    // A press of the resend control: counts it, sets its wait and asks for a new code, while allowed.
    void handleResendCode();

    VerificationCodeController* controller() const { return controller_; }
    VerificationCodeInput* codeInput() const { return codeInput_; }
    VElevatedButton* submitButton() const { return submit_; }
    VTextButton* resendButton() const { return resend_; }
    const ResendCountdown& countdown() const { return *countdown_; }
    AuthFormFrame* frame() const { return frame_; }

private:
    bool isResetFlow() const { return arguments_.signupToken.has_value(); }
    QWidget* buildResendBlock(QWidget* form);
    void draw(const AuthBloc::StatePtr& state);
    void drawResend();
    void react(const AuthBloc::StatePtr& state);
    void resendCode();
    void showSuccessDialog();
    void showMaxAttemptsDialog();
    void goToResetPassword();

    VerifyEmailArguments arguments_;
    std::shared_ptr<AuthBloc> bloc_;
    ResendCountdown* countdown_;
    VerificationCodeController* controller_;
    AuthFormFrame* frame_;
    AuthBloc::StatePtr drawn_;
    QString code_;
    bool isResending_ = false;

    VerificationCodeInput* codeInput_ = nullptr;
    VElevatedButton* submit_ = nullptr;
    VTextButton* resend_ = nullptr;
    VLoader* resendLoader_ = nullptr;
    VLabel* noCode_ = nullptr;
    VLabel* checkSpam_ = nullptr;
    VDivider* orDivider_ = nullptr;
    VLabel* tooManyAttempts_ = nullptr;
};

} // namespace velmora
