// The change-password page in the running application: what Save accepts and sends, the busy Save,
// and the toasts of the outcome.

#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/common/providers/language_provider.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "features/settings/presentation/pages/change_password_page.h"
#include "l10n/app_localizations.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "http/http_reply.h"
#include "running_app.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace velmora {
namespace {

using standin::Json;

// Written out instead of taken from the localizations, so a changed or swapped translation fails
// the test.
const QString kTooShort = QStringLiteral("Password must be at least 6 characters long");
const QString kMismatch = QStringLiteral("The Password and Confirm Password must match");
const QString kTooShortFr = QStringLiteral("Le mot de passe doit contenir au moins 6 caractères");

class ChangePassword : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so the tests may use
        // `page` without checking it for null.
        ASSERT_TRUE(app.signIn());
        // Settings first, then the page pushed on top of it, the way a person gets there.
        app.router().go(QStringLiteral("/settings"));
        app.router().push(QStringLiteral("/change-password"));
        page = app.shownPage<ChangePasswordPage>();
        ASSERT_NE(page, nullptr);
    }

    // Looks the field up by object name and gives null for an unknown one; the callers use the
    // result unchecked, so the names must match those set by the page.
    VTextFormField* field(const char* name) const { return page->findChild<VTextFormField*>(QString::fromLatin1(name)); }
    VTextButton* save() const { return page->findChild<VTextButton*>(QStringLiteral("save")); }

    void type(const char* name, const QString& text) const
    {
        auto* editor = qobject_cast<QLineEdit*>(field(name)->editor());
        // A line edit that gets the focus by Tab selects its text, so typing replaces what was
        // there. It also moves the focus out of the field before, which must not start any check.
        editor->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(editor, text);
    }

    void fill(const QString& oldPassword, const QString& newPassword, const QString& confirmation) const
    {
        type("oldPassword", oldPassword);
        type("newPassword", newPassword);
        type("confirmPassword", confirmation);
    }

    // Records what the change sends and answers with something that is not a session.
    std::shared_ptr<std::vector<Json>> recordChanges()
    {
        // Shared between the route's handler and the test, so the list lives as long as either of
        // them needs it.
        auto sent = std::make_shared<std::vector<Json>>();
        app.environment.standin.server().routes().addHttp(
            QHttpServerRequest::Method::Post, QStringLiteral("/api/auth/change-password"),
            [sent](const QHttpServerRequest& request) {
                // Only the params are kept; the JSON-RPC envelope around them is of no interest to
                // the comparison.
                sent->push_back(Json::parse(request.body().toStdString()).at("params"));
                return standin::HttpReply::json(
                    Json{{"jsonrpc", "2.0"}, {"id", nullptr}, {"result", {{"responseCode", 200}, {"data", 42}}}});
            });
        return sent;
    }

    // Empty when no toast was shown, so a comparison fails instead of reading from an empty list.
    QString lastToast() const { return app.toasts().isEmpty() ? QString() : app.toasts().back().toast.message; }

    test::RunningApp app;
    // Points at a page inside `app`, found in SetUp; it is not owned here.
    ChangePasswordPage* page = nullptr;
};

// One press on Save: what is typed, the message expected under each field and what is sent. A row
// with a message expects no request.
struct SaveCase {
    // Together with the language this makes the test's name, so the pair must be unique: "five
    // characters" appears once for en and once for fr.
    const char* what;
    const char* language;
    QString oldPassword;
    QString newPassword;
    QString confirmation;
    // The message under each field, empty when it accepts its text.
    QString oldError;
    QString newError;
    QString confirmError;
    // What goes to the server; nothing when Save is refused.
    std::optional<Json> sent;
};

void PrintTo(const SaveCase& row, std::ostream* out)
{
    *out << row.what << " (" << row.language << ")";
}

// Joins the page fixture with the parameter, so the rows use the same SetUp and helpers as the
// plain tests below.
class SaveChecks : public ChangePassword, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveChecks, RefusesOrSends)
{
    const SaveCase& row = GetParam();
    // SetUp opened the page in English, so a French row also checks that an open page changes its
    // texts in place.
    if (QString::fromLatin1(row.language) != u"en") {
        app.app->languageProvider().changeLanguage(QString::fromLatin1(row.language));
        // Delivers the waiting language events at once to all receivers; otherwise the checks
        // below could still meet the English texts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        ASSERT_EQ(AppLocalizations::of(page).localeName(), row.language);
        EXPECT_EQ(save()->text(), "Enregistrer");
        const auto* title = page->findChild<QLabel*>(QStringLiteral("title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), "Changer le mot de passe");
    }
    const auto sent = recordChanges();
    fill(row.oldPassword, row.newPassword, row.confirmation);
    EXPECT_FALSE(field("newPassword")->errorText()) << "moving between fields checks nothing";

    QTest::mouseClick(save(), Qt::LeftButton);

    // A field without an error is compared as an empty string, which is how the rows write "no
    // message".
    EXPECT_EQ(field("oldPassword")->errorText().value_or(QString()), row.oldError);
    EXPECT_EQ(field("newPassword")->errorText().value_or(QString()), row.newError);
    EXPECT_EQ(field("confirmPassword")->errorText().value_or(QString()), row.confirmError);
    if (!row.sent) {
        EXPECT_FALSE(page->isBusy());
        // Gives a request that was merely queued the chance to go out before the list is found
        // empty.
        QCoreApplication::processEvents();
        EXPECT_TRUE(sent->empty());
        return;
    }
    // Checked right after the click, before the answer can be handled: the page has to be busy
    // from the press itself.
    EXPECT_TRUE(page->isBusy());
    ASSERT_TRUE(app.waitFor([&] { return !page->isBusy(); }));
    ASSERT_EQ(sent->size(), 1u);
    // The whole object is compared, so an extra entry such as the confirmation would fail, and so
    // would trimmed blanks.
    EXPECT_EQ(sent->at(0), *row.sent);
    EXPECT_TRUE(save()->isEnabled());
}

// The length limit is six: "abcdef" passes as the old password while "abcde" is refused as the new
// one. Empty fields get no message, and an empty confirmation is not compared with the new
// password, so "all empty" is sent. In the French five-character row both passwords are too short,
// and each gets its own message.
INSTANTIATE_TEST_SUITE_P(
    Forms, SaveChecks,
    ::testing::Values(
        SaveCase{"five characters", "en", "abcdef", "abcde", "abcde", {}, kTooShort, {}, std::nullopt},
        SaveCase{"five characters", "fr", "abc", "abcde", "", kTooShortFr, kTooShortFr, {}, std::nullopt},
        SaveCase{"another confirmation", "en", "Velmora-demo-2024", "A-new-pass-1", "A-new-pass-2", {}, {}, kMismatch,
                 std::nullopt},
        SaveCase{"no confirmation", "en", "Velmora-demo-2024", "A-new-pass-1", "", {}, {}, {},
                 Json{{"old_password", "Velmora-demo-2024"}, {"new_password", "A-new-pass-1"}}},
        SaveCase{"all empty", "en", "", "", "", {}, {}, {}, Json{{"old_password", ""}, {"new_password", ""}}},
        SaveCase{"blanks at the ends", "fr", " Velmora-demo-2024", "A-new-pass-1  ", "A-new-pass-1  ", {}, {}, {},
                 Json{{"old_password", " Velmora-demo-2024"}, {"new_password", "A-new-pass-1  "}}}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in a name, so "no confirmation"
        // in English becomes no_confirmation_en.
        std::string name = std::string(info.param.what) + "_" + info.param.language;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The server's answer decides: a success keeps the page with its fields, and Save works again.
TEST_F(ChangePassword, ASuccessIsToldAndTheFormStays)
{
    const auto& demo = standin::verifiedDemoAccount();
    fill(QString::fromStdString(demo.password), QStringLiteral("A-new-pass-1"), QStringLiteral("A-new-pass-1"));
    QTest::keyClick(field("confirmPassword")->editor(), Qt::Key_Return);

    EXPECT_TRUE(page->isBusy()) << "Enter in a field saves";
    // Save is disabled while the request is under way, so a second press cannot send the change
    // twice.
    EXPECT_FALSE(save()->isEnabled());
    EXPECT_TRUE(page->findChild<VLoader*>(QStringLiteral("saving"))->isVisible());
    ASSERT_TRUE(app.waitFor([&] { return !page->isBusy(); }));

    EXPECT_EQ(lastToast(), "Password changed successfully");
    EXPECT_EQ(app.toasts().back().toast.type, FlushBarType::success);
    EXPECT_TRUE(save()->isEnabled());
    EXPECT_TRUE(save()->isVisible());
    EXPECT_EQ(field("newPassword")->text(), "A-new-pass-1");
    // The page does not navigate away by itself after a success.
    EXPECT_EQ(app.router().state().path, "/change-password");
}

TEST_F(ChangePassword, ARefusalIsToldAndNothingChanges)
{
    // A copy, not a reference, since the state it comes from may be replaced while the request
    // runs.
    const User before = app.users().stateAs<AppUserSignedIn>()->user;
    fill(QStringLiteral("not-my-password"), QStringLiteral("A-new-pass-1"), QStringLiteral("A-new-pass-1"));
    QTest::mouseClick(save(), Qt::LeftButton);
    ASSERT_TRUE(app.waitFor([&] { return !page->isBusy(); }));

    EXPECT_EQ(lastToast(), "Access Denied. Please check credentials and try again.");
    // A refusal is shown as information, unlike the success type of the test above.
    EXPECT_EQ(app.toasts().back().toast.type, FlushBarType::info);
    // The write date stands for the whole record: had the refused change touched the held user, it
    // would differ.
    EXPECT_EQ(app.users().stateAs<AppUserSignedIn>()->user.writeDate, before.writeDate);
    EXPECT_TRUE(save()->isEnabled());
}

} // namespace
} // namespace velmora
