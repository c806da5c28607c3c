// The e-mail verification page over the real AuthBloc and the stand-in: the kept code and Submit,
// Enter, the resend control on a ticker the test drives, and the two flows' looks.

#include "features/auth/presentation/pages/resend_countdown.h"
#include "features/auth/presentation/pages/verify_account_page.h"
#include "features/auth/presentation/widgets/verification_code_input.h"

#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_text_button.h"
#include "core/services/research/api/auth_client.h"

#include "accounts/demo_accounts.h"
#include "account_page_bed.h"
#include "async.h"
#include "fakes/manual_timer.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

class VerifyPage : public ::testing::Test {
protected:
    // The page of a flow in the bed's window, outside any router, paced by `ticker`.
    VerifyAccountPage* open(std::optional<QString> token = std::nullopt, QString email = text(standin::unverifiedDemoAccount().email))
    {
        // The pointer is kept besides being handed to the page, so that pass() can fire the very
        // timer that paces the countdown.
        ticker = new ManualTimer;
        page = new VerifyAccountPage({.email = std::move(email), .signupToken = std::move(token)}, bed.auth.bloc, {},
                                     ticker);
        // Null when the window could not be shown, which lets a test stop with
        // ASSERT_TRUE(open()).
        return bed.showPage(page) ? page : nullptr;
    }

    // Only the first box is focused by hand; each later digit relies on the input moving the focus
    // on. After "12345" the digits fill boxes 0 to 4 and the focus stands in box 5.
    void type(const QString& digits)
    {
        page->codeInput()->box(0)->setFocus();
        for (const QChar digit : digits) {
            QTest::keyClicks(QApplication::focusWidget(), QString(digit));
        }
    }

    void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

    int requestsTo(const char* route) const { return bed.auth.requestsTo(QString::fromLatin1(route)); }

    // Fires the ticker `seconds` times, as that many seconds passing.
    void pass(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            // The assertion returns from pass() only. The calling test carries on with the failure
            // recorded, so checks after it may fail as well.
            ASSERT_TRUE(ticker->fire()) << "the ticker stopped after " << i << " ticks";
        }
    }

    QString resendLabel() const { return page->resendButton()->text(); }

    QWidget* child(const char* name) const { return page->findChild<QWidget*>(QString::fromLatin1(name)); }

    void pressResendAndWait()
    {
        // The count is taken before the click and compared with one more, so the helper also works
        // after earlier sends in the same test.
        const int sends = requestsTo("auth/send-verification-code");
        AccountPageBed::click(page->resendButton());
        ASSERT_TRUE(waitUntil([&] { return requestsTo("auth/send-verification-code") == sends + 1; }));
        ASSERT_TRUE(bed.waitWhileLoading());
    }

    const standin::DemoAccount& unverified = standin::unverifiedDemoAccount();
    AccountPageBed bed;
    ManualTimer* ticker = nullptr;
    VerifyAccountPage* page = nullptr;
};

TEST_F(VerifyPage, SubmitNeedsACompletedCodeAndSendsTheLastOneEvenAfterADeletion)
{
    ASSERT_TRUE(open());
    EXPECT_FALSE(page->submitButton()->isEnabled());
    type(QStringLiteral("12345"));
    EXPECT_FALSE(page->submitButton()->isEnabled());
    enter();
    EXPECT_EQ(requestsTo("auth/verify-account"), 0) << "Enter without six digits does nothing";

    QTest::keyClicks(page->codeInput()->box(5), QStringLiteral("6"));
    EXPECT_TRUE(page->submitButton()->isEnabled());
    // From here two values differ: controller()->text() follows the boxes and reads "12345", while
    // code() keeps the "123456" of the last completion. Submit depends on the second.
    QTest::keyClick(page->codeInput()->box(5), Qt::Key_Backspace);
    EXPECT_EQ(page->controller()->text(), "12345");
    EXPECT_EQ(page->code(), "123456");
    EXPECT_TRUE(page->submitButton()->isEnabled()) << "the code of the last completion stays";
}

TEST_F(VerifyPage, AWrongCodeShowsTheErrorAndKeepsTheDigitsAndEnterSubmits)
{
    ASSERT_TRUE(open());
    await(bed.auth.service->authClient().sendVerificationCode({.email = text(unverified.email)}));
    const std::string code = bed.auth.standin.lastCodeSentTo(unverified.email).value_or("");
    // A code that was never sent becomes an empty string above and stops the test here.
    ASSERT_EQ(code.size(), 6U);
    // Picks a guess that differs from the sent code whatever that code is: if it happens to be the
    // first guess, the second is used.
    const QString wrong = code == "000000" ? QStringLiteral("111111") : QStringLiteral("000000");

    type(wrong);
    enter();
    ASSERT_TRUE(bed.waitForState<AuthVerificationFailure>());
    EXPECT_EQ(requestsTo("auth/verify-account"), 1);
    ASSERT_EQ(bed.toasts().size(), 1U);
    EXPECT_EQ(bed.toasts().front()->type(), FlushBarType::error);
    EXPECT_FALSE(bed.toastMessages().front().isEmpty());
    EXPECT_EQ(page->controller()->text(), wrong) << "the digits stay";
    EXPECT_TRUE(page->submitButton()->isEnabled());
    EXPECT_EQ(bed.presented(QStringLiteral("verifySuccess")), nullptr);
}

TEST_F(VerifyPage, AfterFiveWrongTriesTheServerRefusesEvenTheRightCode)
{
    ASSERT_TRUE(open());
    await(bed.auth.service->authClient().sendVerificationCode({.email = text(unverified.email)}));
    const QString code = text(bed.auth.standin.lastCodeSentTo(unverified.email).value_or(""));
    const QString wrong = code == "000000" ? QStringLiteral("111111") : QStringLiteral("000000");
    for (int attempt = 1; attempt <= 5; ++attempt) {
        // A refused code leaves its digits in the boxes, so they are emptied before the next try
        // is typed from box 0.
        page->controller()->clear();
        type(wrong);
        AccountPageBed::click(page->submitButton());
        // From the second try on, the bloc has already been in the failure state once, so the
        // request count is what shows that this try was really sent.
        ASSERT_TRUE(waitUntil([&] { return requestsTo("auth/verify-account") == attempt; }));
        ASSERT_TRUE(bed.waitForState<AuthVerificationFailure>());
    }
    page->controller()->clear();
    type(code);
    ASSERT_TRUE(page->submitButton()->isEnabled()) << "the page itself sets no limit on tries";
    AccountPageBed::click(page->submitButton());
    // Five wrong tries and the right one make six requests, so the refusal came from the server
    // and not from the page holding the code back.
    ASSERT_TRUE(waitUntil([&] { return requestsTo("auth/verify-account") == 6; }));
    ASSERT_TRUE(bed.waitForState<AuthVerificationFailure>());
    EXPECT_EQ(bed.presented(QStringLiteral("verifySuccess")), nullptr);
}

TEST_F(VerifyPage, EachResendWaitsLongerAndTheThirdEndsTheResends)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(resendLabel(), "Resend code (3 attempts left)");
    EXPECT_TRUE(page->resendButton()->isEnabled()) << "the first code may be asked for at once";
    EXPECT_FALSE(ticker->running);

    struct Press {
        int wait;
        QString after;
    };
    // The wait doubles from 60 to 120 seconds, and the label turns to the singular "attempt" when
    // one is left.
    const std::vector<Press> presses{{60, "Resend code (2 attempts left)"}, {120, "Resend code (1 attempt left)"}};
    for (const Press& press : presses) {
        SCOPED_TRACE(press.wait);
        // Two digits are typed so that the clearing checked below has something to clear.
        type(QStringLiteral("12"));
        // Nothing waits between this click and the checks that follow, so they see the page before
        // the answer is handled.
        AccountPageBed::click(page->resendButton());
        // While the request runs: the spinner in the control, Submit disabled but not spinning.
        EXPECT_TRUE(child("resendLoader")->isVisible());
        EXPECT_FALSE(page->resendButton()->isVisible());
        EXPECT_FALSE(page->submitButton()->isEnabled());
        EXPECT_FALSE(page->submitButton()->isLoading());
        EXPECT_EQ(page->controller()->text(), "") << "a resend clears the typed code";
        ASSERT_TRUE(bed.waitForState<AuthResendVerificationCodeSuccess>());
        EXPECT_EQ(bed.toastMessages().back(), "A new code has been sent to your email");
        EXPECT_EQ(bed.toasts().back()->type(), FlushBarType::success);
        EXPECT_EQ(resendLabel(), QStringLiteral("Resend code in %1s").arg(press.wait));
        EXPECT_FALSE(page->resendButton()->isEnabled());
        // `running` holds the interval while the timer runs and is empty when it is stopped, so
        // this one check covers both the state and the one-second pace.
        EXPECT_EQ(ticker->running, std::chrono::milliseconds(1000));

        pass(25);
        EXPECT_EQ(resendLabel(), QStringLiteral("Resend code in %1s").arg(press.wait - 25));
        // Together with the 25 ticks before, this stops one second short of the end: for a wait of
        // 60, 25 + 34 = 59 ticks leave "1s".
        pass(press.wait - 26);
        EXPECT_EQ(resendLabel(), "Resend code in 1s");
        EXPECT_FALSE(page->resendButton()->isEnabled());
        pass(1);
        EXPECT_EQ(resendLabel(), press.after);
        EXPECT_TRUE(page->resendButton()->isEnabled());
        pass(1);
        EXPECT_FALSE(ticker->running) << "the tick after the end of the wait stops the ticker";
    }

    // The third press starts no countdown. The control gives way to the notice at once, before the
    // server answers, yet the request still goes out.
    AccountPageBed::click(page->resendButton());
    EXPECT_TRUE(child("tooManyAttempts")->isVisible());
    EXPECT_FALSE(page->resendButton()->isVisible());
    QWidget* limit = bed.presented(QStringLiteral("maxAttempts"));
    ASSERT_NE(limit, nullptr);
    ASSERT_TRUE(bed.waitForState<AuthResendVerificationCodeSuccess>());
    EXPECT_EQ(requestsTo("auth/send-verification-code"), 3) << "each of the three presses sends a code";
    AccountPageBed::click(limit->findChild<QAbstractButton*>(QStringLiteral("ok")));
    EXPECT_TRUE(waitUntil([&] { return bed.presented(QStringLiteral("maxAttempts")) == nullptr; }));
    EXPECT_TRUE(child("tooManyAttempts")->isVisible());
    // The button is hidden by now and can't be clicked, so the handler is called directly to show
    // that the count stays at 3.
    page->handleResendCode();
    EXPECT_EQ(page->countdown().attempts(), 3) << "no press counts past the limit";
}

TEST_F(VerifyPage, ARefusedResendShowsTheErrorAndItsWaitStillRuns)
{
    ASSERT_TRUE(open());
    // Set before the press, and for one request only.
    bed.auth.standin.server().routes().failNext("auth/send-verification-code", 1);
    pressResendAndWait();
    ASSERT_TRUE(bed.waitForState<AuthResendVerificationCodeFailure>());
    ASSERT_EQ(bed.toasts().size(), 1U);
    EXPECT_EQ(bed.toasts().front()->type(), FlushBarType::error);
    EXPECT_EQ(resendLabel(), "Resend code in 60s");
    // The wait belongs to the press, not to its success, so all 60 ticks are needed before the
    // control returns.
    pass(60);
    EXPECT_EQ(resendLabel(), "Resend code (2 attempts left)") << "the refused press stays counted";
}

TEST_F(VerifyPage, TheResetFlowHasItsTitleAndNoAddressQuestion)
{
    // The bed shows this holder once, and each row's page is then placed in it and deleted again.
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    ASSERT_TRUE(bed.showPage(holder));
    struct Row {
        std::optional<QString> token;
        bool titled;
    };
    for (const Row& row : {Row{std::nullopt, false}, Row{QStringLiteral("t0k3n"), true}}) {
        SCOPED_TRACE(row.titled);
        auto* shown = new VerifyAccountPage({.email = QStringLiteral("a+b@x.org"), .signupToken = row.token}, bed.auth.bloc, {});
        column->addWidget(shown);
        shown->show();
        QCoreApplication::processEvents();
        QStringList texts;
        // Hidden labels are left out, so a text counts only if a person would see it.
        for (const VLabel* label : shown->findChildren<VLabel*>()) {
            if (label->isVisible()) {
                texts << label->text();
            }
        }
        EXPECT_EQ(texts.contains("Verification"), row.titled);
        EXPECT_EQ(texts.contains("Not your email address?"), !row.titled);
        EXPECT_TRUE(texts.contains("We've sent a 6-digit code to your email (<b>a+b@x.org</b>). Please enter it below "
                                   "to verify your account."));
        delete shown;
    }
}

TEST_F(VerifyPage, WithoutAnAddressTheSentenceShowsEmptyParenthesesAndTheRequestsCarryNone)
{
    ASSERT_TRUE(open(std::nullopt, QString()));
    const auto* sentence = page->findChild<VLabel*>(QStringLiteral("sentence"));
    EXPECT_TRUE(sentence->text().contains("(<b></b>)"));
    // The page doesn't hold back a request for want of an address; the refusal comes from the
    // server.
    pressResendAndWait();
    ASSERT_TRUE(bed.waitForState<AuthResendVerificationCodeFailure>()) << "the server knows no empty address";
}

TEST_F(VerifyPage, AResetTokenNeverReachesALogLine)
{
    ASSERT_TRUE(bed.show());
    const QString token = QStringLiteral("s3cr3t-r3s3t-t0k3n");
    bed.router().go(QStringLiteral("/reset-password?signup_token=") + token);
    ASSERT_FALSE(bed.router().canPop());
    bed.router().pop();
    // Checked first because it proves that the address was logged, with its value masked. On a log
    // without it the loop below would pass and show nothing.
    EXPECT_TRUE(bed.auth.log.contains(QStringLiteral("signup_token=***")));
    for (const QString& line : bed.auth.log.lines()) {
        EXPECT_FALSE(line.contains(token)) << line.toStdString();
    }
}

} // namespace
} // namespace velmora::test
