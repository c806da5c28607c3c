// The account flows end to end, through the route table with the real pages, AuthBloc and the
// stand-in: a forgotten password reset with the code from the stand-in's outbox, and a new account
// confirmed by its code.

#include "features/auth/presentation/pages/forgot_password_page.h"
#include "features/auth/presentation/pages/reset_password_page.h"
#include "features/auth/presentation/pages/verify_account_page.h"
#include "features/auth/presentation/widgets/verification_code_input.h"

#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_password_field.h"
#include "core/common/widgets/v_text_button.h"
#include "core/error/failure_text.h"
#include "core/l10n/core_texts.h"
#include "l10n/l10n_helper.h"

#include "accounts/demo_accounts.h"
#include "account_page_bed.h"
#include "async.h"


#include <gtest/gtest.h>

namespace velmora::test {
namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// Replaces the field's text through key events, as a person would, so that whatever the page does
// on editing runs too. Select-all and Delete come first because keyClicks adds to the text that is
// already there.
void typeInto(VTextFormField* field, const QString& text)
{
    QWidget* editor = field->editor();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
}

// Only the first box is focused by hand. Each digit then goes to the widget that has the focus at
// that moment, so this relies on the input moving the focus on after every digit, and on the
// window being active, since without that there is no focus widget.
void typeCode(VerifyAccountPage* page, const QString& code)
{
    page->codeInput()->box(0)->setFocus();
    for (const QChar digit : code) {
        QTest::keyClicks(QApplication::focusWidget(), QString(digit));
    }
}

// Drives the flows on one shown window per test. googletest builds a new fixture for each test, so
// the bed is created anew and no page or bloc is carried over from one test to the next.
class AccountFlows : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can take a shown, active
    // window for granted.
    void SetUp() override { ASSERT_TRUE(bed.show()); }

    // The forgot page asked for a reset of the address; the verification page it opened.
    VerifyAccountPage* askForReset(const std::string& email)
    {
        // Starts from the route and not from the sign-in page. The result is null when either page
        // fails to appear, so callers must assert on it before they use it.
        bed.router().go(QStringLiteral("/forgot-password"));
        auto* forgot = bed.settledOn<ForgotPasswordPage>();
        if (!forgot) {
            return nullptr;
        }
        typeInto(forgot->emailField(), text(email));
        AccountPageBed::click(forgot->sendButton());
        return bed.settledOn<VerifyAccountPage>();
    }

    // Signs in through AuthBloc as the sign-in page does; the failure state or none.
    std::optional<Failure> signIn(const std::string& email, const std::string& password)
    {
        bed.auth.bloc->add<AuthSignIn>(text(email), Secret(text(password)));
        // The event is answered asynchronously, so the state is read only after one of the two
        // endings is in.
        waitUntil([&] {
            return bed.auth.bloc->stateAs<AuthSignInSuccess>() || bed.auth.bloc->stateAs<AuthSignInFailure>();
        });
        const auto* failed = bed.auth.bloc->stateAs<AuthSignInFailure>();
        return failed ? std::optional(failed->failure) : std::nullopt;
    }

    int requestsTo(const char* route) const { return bed.auth.requestsTo(QString::fromLatin1(route)); }

    const standin::DemoAccount& demo = standin::verifiedDemoAccount();
    AccountPageBed bed;
};

TEST_F(AccountFlows, AForgottenPasswordIsResetWithTheMailedCodeAndTheNewOneSignsIn)
{
    VerifyAccountPage* verify = askForReset(demo.email);
    ASSERT_NE(verify, nullptr);
    // Read while the verification page is still the current location; the token is needed later
    // for the reset address and for the search of the log.
    const QString token = RouterState::at(bed.location()).queryValue("signup_token").value_or(QString());
    ASSERT_FALSE(token.isEmpty());
    // A new code asked for: the one mailed last is the one that counts.
    AccountPageBed::click(verify->resendButton());
    // The outbox may be read only after the resend has succeeded; before that, the last code could
    // still be the first one.
    ASSERT_TRUE(bed.waitForState<AuthResendVerificationCodeSuccess>());
    const QString code = text(bed.auth.standin.lastCodeSentTo(demo.email).value_or(""));
    // Also catches an empty outbox, which value_or turns into an empty text.
    ASSERT_EQ(code.size(), 6);

    typeCode(verify, code);
    AccountPageBed::click(verify->submitButton());
    auto* reset = bed.settledOn<ResetPasswordPage>();
    ASSERT_NE(reset, nullptr);
    // One entry means that going back cannot reach the used code page. The token must have
    // travelled from the verification address to this one unchanged.
    EXPECT_EQ(bed.router().locations(), QStringList{QStringLiteral("/reset-password?signup_token=") + token})
        << "the stack is replaced";

    const QString newPassword = QStringLiteral("Velmora-renewed-2026");
    typeInto(reset->passwordField(), newPassword);
    typeInto(reset->confirmationField(), newPassword);
    AccountPageBed::click(reset->submitButton());
    // The dialog appears only after the server has answered, so it is waited for before its button
    // is looked up.
    ASSERT_TRUE(waitUntil([&] { return bed.presented(QStringLiteral("resetSuccess")) != nullptr; }));
    AccountPageBed::click(
        bed.presented(QStringLiteral("resetSuccess"))->findChild<QAbstractButton*>(QStringLiteral("action")));
    EXPECT_EQ(bed.router().locations(), QStringList{"/signin"});
    EXPECT_EQ(bed.presented(QStringLiteral("resetSuccess")), nullptr);

    // The old password is tried first and must be refused as access denied; together with the
    // sign-in below this shows that the password was replaced, not added.
    const std::optional<Failure> old = signIn(demo.email, demo.password);
    ASSERT_TRUE(old);
    EXPECT_EQ(failureText(*old, l10n(&bed.window)), l10n(&bed.window).core().failureAccessDenied());
    EXPECT_FALSE(signIn(demo.email, newPassword.toStdString())) << "the new password signs in";

    // Searched at the very end, so that the lines of the reset and of both sign-ins are covered as
    // well.
    for (const QString& line : bed.auth.log.lines()) {
        EXPECT_FALSE(line.contains(token)) << "no log line holds the reset token: " << line.toStdString();
    }
}

TEST_F(AccountFlows, AWrongCodeKeepsThePageAndTheServerRefusesATokenWhoseCodeWasNotConfirmed)
{
    VerifyAccountPage* verify = askForReset(demo.email);
    ASSERT_NE(verify, nullptr);
    const QString token = RouterState::at(bed.location()).queryValue("signup_token").value_or(QString());
    const QString code = text(bed.auth.standin.lastCodeSentTo(demo.email).value_or(""));
    // Makes sure that the code is wrong: 000000 is typed unless that is the mailed code, in which
    // case 111111 is.
    typeCode(verify, code == "000000" ? QStringLiteral("111111") : QStringLiteral("000000"));
    AccountPageBed::click(verify->submitButton());
    ASSERT_TRUE(bed.waitForState<AuthVerificationFailure>());
    EXPECT_EQ(bed.toasts().back()->type(), FlushBarType::error);
    // The same object as before, so the page was neither left nor built again.
    EXPECT_EQ(bed.shown<VerifyAccountPage>(), verify) << "no move";

    // Goes round the verification page with a genuine token whose code was never confirmed. The
    // page itself lets this through, so the refusal has to come from the server.
    bed.router().go(locationWithQuery(QStringLiteral("/reset-password"), QStringLiteral("signup_token"), token));
    auto* reset = bed.settledOn<ResetPasswordPage>();
    ASSERT_NE(reset, nullptr);
    // Long enough to enable the button; otherwise no request would be sent and the test would not
    // reach the server's check.
    typeInto(reset->passwordField(), QStringLiteral("Velmora-too-early-1"));
    typeInto(reset->confirmationField(), QStringLiteral("Velmora-too-early-1"));
    AccountPageBed::click(reset->submitButton());
    ASSERT_TRUE(bed.waitForState<AuthResetPasswordFailure>());
    EXPECT_EQ(bed.toasts().back()->type(), FlushBarType::error);
    EXPECT_EQ(bed.presented(QStringLiteral("resetSuccess")), nullptr);
    // The refused reset must have left the stored password as it was.
    EXPECT_TRUE(signIn(demo.email, demo.password) == std::nullopt) << "the old password still signs in";
}

TEST_F(AccountFlows, ANewAccountConfirmsItsAddressAndGoesOnToTheWizard)
{
    const std::string email = "new.person@velmora.test";
    // The event goes straight to the bloc, without the sign-up page; the move to the next page is
    // the router's doing and is what the test looks at.
    bed.auth.bloc->add<AuthSignUp>(text(email), Secret(QStringLiteral("Velmora-start-2026")));
    ASSERT_TRUE(bed.waitForState<AuthSignUpSuccess>());
    // The guard sends the new, unverified person to the verification of the address.
    auto* verify = bed.settledOn<VerifyAccountPage>();
    ASSERT_NE(verify, nullptr);
    EXPECT_EQ(RouterState::at(bed.location()).queryValue("email"), text(email));

    const QString code = text(bed.auth.standin.lastCodeSentTo(email).value_or(""));
    ASSERT_EQ(code.size(), 6);
    typeCode(verify, code);
    AccountPageBed::click(verify->submitButton());
    ASSERT_TRUE(waitUntil([&] { return bed.presented(QStringLiteral("verifySuccess")) != nullptr; }));
    // Escape must not dismiss this dialog, because its button is what leads on to the wizard.
    QTest::keyClick(&bed.window, Qt::Key_Escape);
    ASSERT_NE(bed.presented(QStringLiteral("verifySuccess")), nullptr) << "it stays until Continue";
    AccountPageBed::click(
        bed.presented(QStringLiteral("verifySuccess"))->findChild<QAbstractButton*>(QStringLiteral("action")));
    // The wizard is the only entry left, so the verification page cannot be reached by going back.
    EXPECT_EQ(bed.router().locations(), QStringList{"/complete-profile"});
}

TEST_F(AccountFlows, ACodeAnsweredFalseIsAnErrorAndOpensNothing)
{
    bed.router().go(QStringLiteral("/verify-email?email=louis%40velmora.test"));
    auto* verify = bed.settledOn<VerifyAccountPage>();
    ASSERT_NE(verify, nullptr);
    // Gives the route a fixed answer and records what it receives. The answer has response code
    // 200 but data false, so a client that looked at the code alone would take it for a
    // confirmation.
    const auto received = bed.auth.recordRoute(QStringLiteral("auth/verify-account"),
                                                {{"jsonrpc", "2.0"}, {"result", {{"responseCode", 200}, {"data", false}}}});
    typeCode(verify, QStringLiteral("424242"));
    AccountPageBed::click(verify->submitButton());
    // First the request, then the state: this shows that the failure follows from the server's
    // answer and not from a check in the page.
    ASSERT_TRUE(waitUntil([&] { return received->size() == 1; }));
    ASSERT_TRUE(bed.waitForState<AuthVerificationFailure>());
    ASSERT_FALSE(bed.toasts().empty());
    EXPECT_EQ(bed.toasts().back()->type(), FlushBarType::error);
    EXPECT_EQ(bed.toastMessages().back(), "The code is invalid or has expired.");
    EXPECT_EQ(bed.presented(QStringLiteral("verifySuccess")), nullptr);
    // The digits stay in the boxes, so the person can correct them without typing all six again.
    EXPECT_EQ(verify->controller()->text(), "424242");
    EXPECT_TRUE(bed.location().startsWith("/verify-email"));
}

} // namespace
} // namespace velmora::test
