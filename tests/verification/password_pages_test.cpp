// The forgot-password and new-password pages through the route table, over the real AuthBloc and
// the stand-in: when their buttons may be pressed, what they send, and how they answer.

#include "features/auth/presentation/pages/forgot_password_page.h"
#include "features/auth/presentation/pages/reset_password_page.h"
#include "features/auth/presentation/pages/verify_account_page.h"

#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_password_field.h"
#include "core/route/navigator.h"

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

// Selects and deletes what is there before typing, so rows of a table can reuse one field without
// their texts running together. An empty text leaves the field empty.
void typeInto(VTextFormField* field, const QString& text)
{
    QWidget* editor = field->editor();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
}

class PasswordPages : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bed.show()); }

    // Handles pending events once instead of waiting for the page to settle. Gives null when the
    // page is not the one shown, so callers assert on the result.
    ForgotPasswordPage* openForgot()
    {
        bed.router().go(QStringLiteral("/forgot-password"));
        QCoreApplication::processEvents();
        auto* page = bed.shown<ForgotPasswordPage>();
        return page;
    }

    // The total since the bed was made, not since the last call: a second request shows as 2.
    int requestsTo(const char* route) const { return bed.auth.requestsTo(QString::fromLatin1(route)); }

    const standin::DemoAccount& demo = standin::verifiedDemoAccount();
    AccountPageBed bed;
};

TEST_F(PasswordPages, SendIsEnabledOnlyForAnAddressAndEnterShowsTheErrorWithAFullStop)
{
    ForgotPasswordPage* page = openForgot();
    ASSERT_NE(page, nullptr);
    struct Row {
        QString typed;
        bool enabled;
    };
    // Each row replaces the text of the row before, so the button must follow every edit; only the
    // last, complete address enables it.
    for (const Row& row : {Row{"", false}, Row{"amara", false}, Row{"amara@", false}, Row{"amara@velmora.test", true}}) {
        SCOPED_TRACE(row.typed.toStdString());
        typeInto(page->emailField(), row.typed);
        EXPECT_EQ(page->sendButton()->isEnabled(), row.enabled);
    }
    typeInto(page->emailField(), QStringLiteral("amara.velmora.test"));
    // With an invalid address the button is disabled, so Enter is the way to bring up the error.
    QTest::keyClick(page->emailField()->editor(), Qt::Key_Return);
    ASSERT_TRUE(page->emailField()->errorText());
    EXPECT_EQ(*page->emailField()->errorText(), "Please enter a valid email address.");
    // The address was refused in the page, before any request went out.
    EXPECT_EQ(requestsTo("auth/account-exist"), 0);
}

TEST_F(PasswordPages, AnUnknownAddressOpensTheSheetAgainWithoutAskingUntilItIsEdited)
{
    ForgotPasswordPage* page = openForgot();
    ASSERT_NE(page, nullptr);
    typeInto(page->emailField(), QStringLiteral("nobody@velmora.test"));
    AccountPageBed::click(page->sendButton());
    // A success state although the account does not exist: the check itself worked, and its answer
    // was no. The sheet comes from that answer.
    ASSERT_TRUE(bed.waitForState<AuthAccountExistSuccess>());
    QWidget* sheet = bed.presented(QStringLiteral("accountNotFound"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<VLabel*>(QStringLiteral("email"))->text(), "nobody@velmora.test");
    AccountPageBed::click(sheet->findChild<QAbstractButton*>(QStringLiteral("tryAgain")));
    // The sheet must be gone before the next press, or the check below would find the old one and
    // prove nothing.
    ASSERT_TRUE(waitUntil([&] { return bed.presented(QStringLiteral("accountNotFound")) == nullptr; }));

    AccountPageBed::click(page->sendButton());
    // Looked up without waiting for an answer, since the page already knows the result for this
    // unchanged address. The count of 1 below confirms that no second check was sent.
    EXPECT_NE(bed.presented(QStringLiteral("accountNotFound")), nullptr) << "open again at once";
    EXPECT_EQ(requestsTo("auth/account-exist"), 1) << "without asking again";
    // For an unknown address no reset is requested at all.
    EXPECT_EQ(requestsTo("auth/reset-password"), 0);

    // "Create New Account" closes the sheet and opens the sign-up page on top.
    AccountPageBed::click(bed.presented(QStringLiteral("accountNotFound"))
                              ->findChild<QAbstractButton*>(QStringLiteral("createAccount")));
    // The list runs from the bottom of the stack to the top, so the forgot page is still there
    // underneath.
    EXPECT_EQ(bed.router().locations(), QStringList({"/forgot-password", "/signup"}));
    EXPECT_EQ(bed.presented(QStringLiteral("accountNotFound")), nullptr);
    // Uncovers the same page object, which is why `page` can still be used below.
    bed.router().pop();
    QCoreApplication::processEvents();

    typeInto(page->emailField(), QStringLiteral("nobody.else@velmora.test"));
    AccountPageBed::click(page->sendButton());
    // The edited address makes the earlier answer useless, so a second check goes out and the
    // total rises from 1 to 2.
    ASSERT_TRUE(waitUntil([&] { return requestsTo("auth/account-exist") == 2; }));
    ASSERT_TRUE(bed.waitForState<AuthAccountExistSuccess>());
}

TEST_F(PasswordPages, AKnownAddressOpensTheVerificationWithTheTokenAndComingBackReopensItWithoutAsking)
{
    ForgotPasswordPage* page = openForgot();
    ASSERT_NE(page, nullptr);
    typeInto(page->emailField(), text(demo.email));
    AccountPageBed::click(page->sendButton());
    ASSERT_TRUE(waitUntil([&] { return bed.shown<VerifyAccountPage>() != nullptr; }));
    const RouterState shown = RouterState::at(bed.location());
    EXPECT_EQ(shown.path, "/verify-email");
    EXPECT_EQ(shown.queryValue("email"), text(demo.email));
    const std::optional<QString> token = shown.queryValue("signup_token");
    ASSERT_TRUE(token && !token->isEmpty());
    // Looks at the raw query because queryValue gives decoded text: "@" has to appear as %40 here.
    EXPECT_TRUE(shown.query.startsWith("email=amara%40velmora.test&signup_token=")) << "in this order, encoded";
    EXPECT_EQ(requestsTo("auth/reset-password"), 1);

    bed.router().pop();
    QCoreApplication::processEvents();
    ASSERT_EQ(bed.shown<ForgotPasswordPage>(), page);
    // The unchanged address is the condition for reusing the token in the next step.
    EXPECT_EQ(page->emailField()->text(), text(demo.email)) << "the address is still typed";
    AccountPageBed::click(page->sendButton());
    // Compared right after the click, without a wait: the same token as before shows that the
    // verification was reopened from what the page had kept.
    EXPECT_EQ(RouterState::at(bed.location()).queryValue("signup_token"), token);
    EXPECT_EQ(requestsTo("auth/reset-password"), 1) << "no new request";
}

TEST_F(PasswordPages, AFailedResetRequestIsAnInformationToastAndTheFormStays)
{
    ForgotPasswordPage* page = openForgot();
    ASSERT_NE(page, nullptr);
    // Set before the click, so the one failure falls on the reset request and not on the account
    // check that runs ahead of it.
    bed.auth.standin.server().routes().failNext("auth/reset-password", 1);
    typeInto(page->emailField(), text(demo.email));
    AccountPageBed::click(page->sendButton());
    ASSERT_TRUE(bed.waitForState<AuthResetPasswordFailure>());
    ASSERT_EQ(bed.toasts().size(), 1U);
    // A request that failed is shown as information; a refusal by the server, tested further down,
    // is shown as an error.
    EXPECT_EQ(bed.toasts().front()->type(), FlushBarType::info);
    EXPECT_EQ(bed.location(), "/forgot-password");
    // The button stays usable so that the person can simply try again.
    EXPECT_TRUE(page->sendButton()->isEnabled());
}

TEST_F(PasswordPages, SubmitNeedsSixCharactersAndSendsBothTextsAsTyped)
{
    // The fixed answer accepts any token, so a made-up one will do, and the recorded request shows
    // exactly what was sent.
    const auto received = bed.auth.recordRoute(QStringLiteral("auth/reset-password"),
                                                {{"jsonrpc", "2.0"}, {"result", {{"responseCode", 200}, {"data", "ok"}}}});
    // %2B is an encoded plus sign. The request must carry "t+1"; decoding twice could turn the
    // plus into a space.
    bed.router().go(QStringLiteral("/reset-password?signup_token=t%2B1"));
    QCoreApplication::processEvents();
    auto* page = bed.shown<ResetPasswordPage>();
    ASSERT_NE(page, nullptr);
    struct Row {
        QString password;
        QString confirmation;
        bool enabled;
    };
    // Only the length of the password counts: 123456 with no confirmation is enabled, 12345 with a
    // long confirmation is not. The last row must stay an enabled one, because its texts are still
    // in the fields when the button is clicked below.
    for (const Row& row : {Row{"12345", "", false}, Row{"123456", "", true}, Row{"12345", "123456", false},
                           Row{"abcdef", "something else", true}}) {
        SCOPED_TRACE(row.password.toStdString() + " / " + row.confirmation.toStdString());
        typeInto(page->passwordField(), row.password);
        typeInto(page->confirmationField(), row.confirmation);
        EXPECT_EQ(page->submitButton()->isEnabled(), row.enabled);
    }
    AccountPageBed::click(page->submitButton());
    ASSERT_TRUE(waitUntil([&] { return received->size() == 1; }));
    const Json params = Json::parse(received->front().body.toStdString()).at("params");
    EXPECT_EQ(params.value("password", ""), "abcdef");
    // The differing confirmation is sent as typed; the page leaves the comparison to the server.
    EXPECT_EQ(params.value("confirm_password", ""), "something else");
    EXPECT_EQ(params.value("token", ""), "t+1");
    // Passes when the key is missing and also when it is null.
    EXPECT_FALSE(params.contains("email") && !params.at("email").is_null()) << "no address is sent";
    EXPECT_EQ(requestsTo("auth/account-exist"), 0) << "the account check is skipped";
    ASSERT_TRUE(bed.waitForState<AuthResetPasswordSuccess>());
    QWidget* dialog = bed.presented(QStringLiteral("resetSuccess"));
    ASSERT_NE(dialog, nullptr);
    // A key press on the window must not close the dialog.
    QTest::keyClick(&bed.window, Qt::Key_Escape);
    EXPECT_NE(bed.presented(QStringLiteral("resetSuccess")), nullptr) << "only its button closes it";
}

TEST_F(PasswordPages, WithoutATokenTheServerRefusesAndTheRefusalIsAnErrorToast)
{
    bed.router().go(QStringLiteral("/reset-password"));
    QCoreApplication::processEvents();
    auto* page = bed.shown<ResetPasswordPage>();
    ASSERT_NE(page, nullptr);
    typeInto(page->passwordField(), QStringLiteral("Strong-pass-2026"));
    // Enter in the password field submits just as the button does. The confirmation is left empty,
    // which the page accepts.
    QTest::keyClick(page->passwordField()->editor(), Qt::Key_Return);
    // The page does not hold the request back for want of a token, so the refusal tested here is
    // the server's.
    ASSERT_TRUE(waitUntil([&] { return requestsTo("auth/reset-password") == 1; }));
    ASSERT_TRUE(bed.waitForState<AuthResetPasswordFailure>());
    // Exactly one, so the failure is not reported twice.
    ASSERT_EQ(bed.toasts().size(), 1U);
    EXPECT_EQ(bed.toasts().front()->type(), FlushBarType::error);
    EXPECT_EQ(bed.presented(QStringLiteral("resetSuccess")), nullptr);
    EXPECT_EQ(page->passwordField()->text(), "Strong-pass-2026") << "the fields keep their texts";
    EXPECT_EQ(bed.location(), "/reset-password");
}

// Builds its own bed for each row, since size, language and brightness are fixed when the window
// is made; that is why it does not use the fixture.
TEST(PasswordPagesLayout, TheFormIsAColumnFiveHundredWideOnWideWindowsAndKeepsItsMarginsOnNarrowOnes)
{
    struct Row {
        int width;
        Brightness brightness;
        QString language;
    };
    for (const Row& row : {Row{420, Brightness::dark, "fr"}, Row{900, Brightness::light, "en"},
                           Row{2560, Brightness::dark, "en"}}) {
        SCOPED_TRACE(row.width);
        AccountPageBed bed(QSize(row.width, 900), row.language, row.brightness);
        ASSERT_TRUE(bed.show());
        bed.router().go(QStringLiteral("/forgot-password"));
        // Ends the page transition at once; positions measured while a page is still moving would
        // be wrong.
        bed.router().rootNavigator()->finishTransition();
        QCoreApplication::processEvents();
        auto* page = bed.shown<ForgotPasswordPage>();
        ASSERT_NE(page, nullptr);
        const QWidget* heading = page->findChild<QWidget*>(QStringLiteral("heading"));
        // Mapped to the window, because a widget's own position is relative to its parent. The
        // heading stands for the whole column.
        const QRect column(heading->mapTo(&bed.window, QPoint(0, 0)), heading->size());
        if (row.width >= 800) {
            EXPECT_EQ(column.width(), 500);
            // For a width of 900 the left edge is (900 - 500) / 2 = 200, for 2560 it is 1030.
            EXPECT_EQ(column.left(), (row.width - 500) / 2) << "centred";
        } else {
            EXPECT_GE(column.left(), 16);
        }
        EXPECT_EQ(page->sendButton()->width(), column.width()) << "the button spans the column";
        for (const QWidget* part : {static_cast<QWidget*>(page->sendButton()),
                                    page->findChild<QWidget*>(QStringLiteral("backToSignIn"))}) {
            const QRect shown(part->mapTo(&bed.window, QPoint(0, 0)), part->size());
            // QRect::right() is left + width - 1. In the 420 window the limit is 404, so a column
            // from 16 with a width of 388 ends at 403 and fits.
            EXPECT_LE(shown.right(), row.width - 16) << "nothing runs past the margin";
        }
    }
}

} // namespace
} // namespace velmora::test
