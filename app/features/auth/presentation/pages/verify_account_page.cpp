/*
 * Checks a mailed code and lets the user ask for another one. A completed input is stored in
 * code_, draw then turns Submit on, and submit sends the code to the bloc; the answer comes back
 * through react, which shows a toast, opens a dialog or navigates. The resend path runs through
 * countdown_, which decides whether a press counts, and drawResend, which shows its standing.
 * drawn_ and isResending_ join the two paths: the first keeps the last bloc state for redraws, the
 * second tells which request is running.
 */
#include "features/auth/presentation/pages/verify_account_page.h"

#include "core/common/layout/v_layout.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/modals/v_alert_dialog.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/error/failure_text.h"
#include "core/route/app_router.h"
#include "core/route/router_state.h"
#include "core/theme/tokens.h"
#include "core/utils/notify_user.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/auth/presentation/pages/resend_countdown.h"
#include "features/auth/presentation/pages/auth_form_frame.h"
#include "features/auth/presentation/widgets/account_dialog_content.h"
#include "features/auth/presentation/widgets/change_account.h"
#include "features/auth/presentation/widgets/verification_code_input.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Both the input and codeSubmit use this length, so a completed input is one that Submit accepts.
constexpr int kCodeLength = 6;
constexpr qreal kResendLoaderSize = 16;
constexpr int kDialogMinWidth = 320;

// The label has no parent until a layout adopts it, so the caller must add it to one.
VLabel* centredLabel(const QString& text, const TextStyle& style, std::optional<ThemeColor> color = std::nullopt)
{
    auto* label = new VLabel(text, style, std::move(color));
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Member order matters: arguments_ is declared first because isResetFlow(), called while frame_ is
// built, reads it. The widget pointers declared last start as null and are filled in the body,
// which is why draw and drawResend test theirs before use.
VerifyAccountPage::VerifyAccountPage(VerifyEmailArguments arguments, std::shared_ptr<AuthBloc> bloc,
                                     AccountPageServices services, SingleShotTimer* ticker, QWidget* parent)
    : QWidget(parent), arguments_(std::move(arguments)), bloc_(std::move(bloc)),
      countdown_(new ResendCountdown({.maxAttempts = VerifyEmailArguments::kMaxResendAttempts,
                                      .baseWait = VerifyEmailArguments::kBaseWaitingTime,
                                      .multiplier = VerifyEmailArguments::kWaitingTimeMultiplier},
                                     ticker, this)),
      controller_(new VerificationCodeController(this)), frame_(new AuthFormFrame(isResetFlow() ? LocalizedText(&AuthTexts::verifyEmailTitle) : nullptr,
                               std::move(services.connectivity), this))
{
    setObjectName(QStringLiteral("verifyAccountPage"));
    connect(countdown_, &ResendCountdown::changed, this, &VerifyAccountPage::drawResend);
    frame_->heading()->setAlignment(Qt::AlignHCenter);
    frame_->line()->setAlignment(Qt::AlignHCenter);
    frame_->line()->setTextFormat(Qt::RichText);
    frame_->line()->setObjectName(QStringLiteral("sentence"));

    QWidget* form = frame_->form();
    codeInput_ = new VerificationCodeInput({.length = kCodeLength,
                                            .controller = controller_,
                                            .onCompleted =
                                                [this](const QString& code) {
                                                    // Completing the code changes no bloc state, so the
                                                    // last state is drawn again here; without that,
                                                    // Submit would stay off until the bloc said
                                                    // something new.
                                                    code_ = code;
                                                    draw(drawn_);
                                                },
                                            .onSubmitted =
                                                [this] {
                                                    // Submitting from the input follows the button, so
                                                    // nothing is sent while draw has it turned off.
                                                    if (submit_->isEnabled()) {
                                                        submit();
                                                    }
                                                }},
                                           form);
    codeInput_->setObjectName(QStringLiteral("code"));
    submit_ = new VElevatedButton(QString(), nullptr, {}, form);
    submit_->setObjectName(QStringLiteral("submit"));

    QVBoxLayout* column = frame_->formColumn();
    column->addWidget(codeInput_);
    column->addSpacing(qRound(tokens::spaceXxl));
    column->addWidget(submit_);
    column->addSpacing(qRound(tokens::spaceXxl));
    column->addWidget(buildResendBlock(form));
    // Only the new-account flow offers a change of account. In the reset flow this stays null, and
    // the translation callback below tests for it.
    VLabel* notYours = nullptr;
    if (!isResetFlow()) {
        column->addSpacing(qRound(tokens::spaceLg));
        column->addWidget(new VDivider({}, form));
        column->addSpacing(qRound(tokens::spaceLg));
        notYours = centredLabel({}, textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant));
        notYours->setObjectName(QStringLiteral("notYourAddress"));
        column->addWidget(notYours);
        column->addSpacing(qRound(tokens::spaceXs));
        auto* change = new ChangeAccount(form);
        change->setAlignment(Qt::AlignHCenter);
        column->addWidget(change);
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame_);

    keepTranslated(frame_, [this, notYours](const AppLocalizations& texts) {
        // The line is rich text, so each part is escaped before the bold tags are put around the
        // address: a less-than sign in it is shown as that sign and does not open a tag.
        frame_->setTexts(texts.auth().verifyEmailHeading(),
                         texts.auth().verifyEmailSentBefore().toHtmlEscaped() + QStringLiteral("<b>")
                             + arguments_.email.toHtmlEscaped() + QStringLiteral("</b>")
                             + texts.auth().verifyEmailSentAfter().toHtmlEscaped());
        submit_->setText(texts.auth().verifyEmailSubmit());
        noCode_->setText(texts.auth().verifyEmailNoCode());
        checkSpam_->setText(texts.auth().verifyEmailCheckSpam());
        orDivider_->setText(texts.auth().verifyEmailOr());
        tooManyAttempts_->setText(texts.auth().verifyEmailTooManyAttempts());
        if (notYours) {
            notYours->setText(texts.auth().verifyEmailNotYourAddress());
        }
        // The resend label depends on the countdown as well as on the language, so it is drawn
        // afresh, not set like the others.
        drawResend();
    });
    // draw keeps the button in step with the state; react does the one-time effects, such as
    // toasts, dialogs and navigation.
    bloc_->bind(this, [this](const AuthBloc::StatePtr& state) { draw(state); });
    bloc_->listen(this, [this](const AuthBloc::StatePtr& state) { react(state); });
}

VerifyAccountPage::~VerifyAccountPage() = default;

// Fills the members of the resend part and leaves their texts empty for the translation callback.
// Until it has run, drawResend returns without doing anything.
QWidget* VerifyAccountPage::buildResendBlock(QWidget* form)
{
    auto* block = new QWidget(form);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    noCode_ = centredLabel({}, textTheme().titleSmall.withWeight(600));
    column->addWidget(noCode_);
    column->addSpacing(qRound(tokens::spaceXs));
    checkSpam_ = centredLabel({}, textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant));
    column->addWidget(checkSpam_);
    column->addSpacing(qRound(tokens::spaceSm));
    orDivider_ = new VDivider({}, block);
    column->addWidget(orDivider_);
    column->addSpacing(qRound(tokens::spaceXs));

    // Button, loader and notice share this row, and drawResend shows one of them at a time.
    auto* control = new QWidget(block);
    control->setObjectName(QStringLiteral("resendControl"));
    auto* row = new QHBoxLayout(control);
    row->setContentsMargins(0, 0, 0, 0);
    resend_ = new VTextButton(QString(), nullptr, {.alignment = Qt::AlignCenter}, control);
    resend_->setObjectName(QStringLiteral("resend"));
    resendLoader_ = new VLoader(2, kResendLoaderSize, control);
    resendLoader_->setObjectName(QStringLiteral("resendLoader"));
    tooManyAttempts_ = centredLabel({}, textTheme().bodyMedium.withWeight(600), ThemeColor(&ComponentColors::errorText));
    tooManyAttempts_->setObjectName(QStringLiteral("tooManyAttempts"));
    // The button and the loader have no stretch of their own, so the two equal stretches centre
    // whichever is shown. Beside the notice, with its factor of 100, each stretch is left with 1
    // part in 102.
    row->addStretch(1);
    row->addWidget(resend_);
    row->addWidget(resendLoader_);
    // The notice takes the row's width, so it wraps only when the row is too narrow for it.
    row->addWidget(tooManyAttempts_, 100);
    row->addStretch(1);
    // The control keeps the height of the button whatever it shows.
    control->setMinimumHeight(resend_->sizeHint().height());
    column->addWidget(control);
    return block;
}

// Looks at the length of the last completed code and not at its characters: five give false, six
// give true.
bool VerifyAccountPage::codeSubmit() const
{
    return code_.size() == kCodeLength;
}

// Remembers the state first, so that changes from outside the bloc, such as a completed code or a
// resend, can be drawn with it later. A null state counts as not loading, because dynamic_cast
// turns a null pointer into null.
void VerifyAccountPage::draw(const AuthBloc::StatePtr& state)
{
    drawn_ = state;
    if (!submit_) {
        return;
    }
    const bool loading = dynamic_cast<const AuthLoading*>(state.get()) != nullptr;
    // A resend and a check can both be behind AuthLoading, and isResending_ tells them apart:
    // during a resend Submit loses its action but does not show itself as loading.
    submit_->setLoading(loading && !isResending_);
    submit_->setOnPressed(codeSubmit() && !loading ? std::function<void()>([this] { submit(); }) : nullptr);
}

// Shows exactly one of the three widgets: a reached limit wins over a running resend, and a
// running resend wins over the button. With the limit not reached and isResending_ true, only the
// loader is seen.
void VerifyAccountPage::drawResend()
{
    if (!resend_) {
        return;
    }
    const AuthTexts& texts = l10n(this).auth();
    const bool limit = countdown_->limitReached();
    tooManyAttempts_->setVisible(limit);
    resendLoader_->setVisible(!limit && isResending_);
    resend_->setVisible(!limit && !isResending_);
    const int seconds = countdown_->secondsLeft();
    // At 0 seconds the label gives the attempts left, at 30 it gives the wait. Whether a press has
    // an effect is decided by canPress below and not by this text.
    resend_->setText(seconds <= 0 ? texts.verifyEmailResendAttemptsLeft(countdown_->attemptsLeft())
                                  : texts.verifyEmailResendIn(seconds));
    resend_->setOnPressed(countdown_->canPress() ? std::function<void()>([this] { handleResendCode(); }) : nullptr);
}

// Does not test the code itself. The button and the input reach it only when draw has allowed it;
// another caller should ask codeSubmit first.
void VerifyAccountPage::submit()
{
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    bloc_->add<AuthVerifyAccount>(arguments_.email, Secret(code_));
}

// press() both asks and counts, so a refused press ends here with nothing sent. The limit is read
// after it: the press that uses up the last attempt still sends its request, and then the dialog
// explains that no more will follow.
void VerifyAccountPage::handleResendCode()
{
    if (!countdown_->press()) {
        return;
    }
    resendCode();
    if (countdown_->limitReached()) {
        showMaxAttemptsDialog();
    }
}

void VerifyAccountPage::resendCode()
{
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    // Raised before the event is added, so that a loading state which follows is drawn as a resend
    // and not as a check of the code. react lowers it when an answer comes.
    isResending_ = true;
    bloc_->add<AuthResendVerificationCode>(arguments_.email, isResetFlow());
    controller_->clear();
    draw(drawn_);
    drawResend();
}

// Acts on the four outcomes of a request; other states, loading among them, return without a
// change. Three of the outcomes lower isResending_ and run on to the redraws at the end, which are
// needed because that flag is not part of the bloc state. A successful check returns early, as it
// leads away from the form.
void VerifyAccountPage::react(const AuthBloc::StatePtr& state)
{
    const AppLocalizations& texts = l10n(this);
    if (dynamic_cast<const AuthResendVerificationCodeSuccess*>(state.get())) {
        isResending_ = false;
        helpers::notifyUser(this, texts.auth().verifyEmailCodeSent(), {.type = FlushBarType::success});
        // The wait starts when the answer arrives and not at the press. The failure branch below
        // starts it too, so a request that failed also has to be waited out.
        countdown_->start();
    } else if (const auto* notSent = dynamic_cast<const AuthResendVerificationCodeFailure*>(state.get())) {
        isResending_ = false;
        helpers::notifyUser(this, failureText(notSent->failure, texts), {.type = FlushBarType::error});
        countdown_->start();
    } else if (const auto* refused = dynamic_cast<const AuthVerificationFailure*>(state.get())) {
        // A refused code leaves the countdown alone: it costs neither an attempt nor a new wait.
        isResending_ = false;
        helpers::notifyUser(this, failureText(refused->failure, texts), {.type = FlushBarType::error});
    } else if (dynamic_cast<const AuthVerificationSuccess*>(state.get())) {
        if (isResetFlow()) {
            goToResetPassword();
        } else {
            controller_->clear();
            showSuccessDialog();
        }
        return;
    } else {
        return;
    }
    draw(drawn_);
    drawResend();
}

// Navigating may destroy this page, so the QPointer decides afterwards whether controller_ can
// still be touched. react calls this only in the reset flow, where the token is present; the empty
// fallback just keeps value_or from throwing.
void VerifyAccountPage::goToResetPassword()
{
    QPointer<VerifyAccountPage> self(this);
    if (AppRouter* router = AppRouter::of(this)) {
        router->go(locationWithQuery(QStringLiteral("/reset-password"),
                                     QStringLiteral("signup_token"), arguments_.signupToken.value_or(QString())));
    }
    if (self) {
        controller_->clear();
    }
}

// The texts are read once, when the dialog opens; unlike those of the page, they are not
// registered with keepTranslated. The button's action closes the dialog before it navigates.
void VerifyAccountPage::showSuccessDialog()
{
    const AuthTexts& texts = l10n(this).auth();
    auto* content = buildAccountDialogContent(
        {.picture = QStringLiteral(":/svgs/congratulation.svg"),
               .title = texts.verifyEmailSuccessTitle(),
               .line = texts.verifyEmailSuccessLine(),
               .action = texts.verifyEmailContinue(),
               .onAction = closeAndGo(this, QStringLiteral("/complete-profile"))});
    content->setObjectName(QStringLiteral("verifySuccess"));
    vShowAlertDialog(content, this);
}

// Opened by the press that reaches the limit, while its request may still be running. The content
// is made without a parent and handed to vShowAlertDialog.
void VerifyAccountPage::showMaxAttemptsDialog()
{
    const AuthTexts& texts = l10n(this).auth();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("maxAttempts"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new VLabel(texts.verifyEmailLimitTitle(), textTheme().titleLarge.withWeight(700), std::nullopt, content);
    title->setWordWrap(true);
    column->addWidget(title);
    column->addSpacing(qRound(tokens::spaceMd));
    auto* text = new VLabel(texts.verifyEmailLimitText(), textTheme().bodyMedium,
                            ThemeColor(&ColorScheme::onSurfaceVariant), content);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addSpacing(qRound(tokens::spaceLg));
    auto* ok = new VTextButton(
        texts.verifyEmailLimitOk(),
        [content] {
            // Only the content is captured, and the overlay is found through it at the press, so
            // closing does not depend on the page.
            if (PresenterOverlay* overlay = PresenterOverlay::of(content)) {
                overlay->close();
            }
        },
        {}, content);
    ok->setObjectName(QStringLiteral("ok"));
    column->addWidget(ok, 0, Qt::AlignRight);
    content->setMinimumWidth(kDialogMinWidth);
    vShowAlertDialog(content, this);
}

} // namespace velmora
