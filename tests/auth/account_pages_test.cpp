// The landing, sign-in, sign-up and sign-out pages over the real account state holder and the
// stand-in, driven with clicks and keys, and the landing page's timed pictures on an injected clock.

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_fullscreen_loader.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_password_field.h"
#include "core/common/widgets/v_underlined_text.h"
#include "core/common/layout/v_layout.h"
#include "core/error/failure_text.h"
#include "core/route/navigator.h"
#include "core/route/placeholder_page.h"
#include "core/route/router_state.h"
#include "core/services/research/api/google_sign_in.h"
#include "features/auth/presentation/pages/auth_form_frame.h"
#include "features/auth/presentation/pages/get_started_page.h"
#include "features/auth/presentation/pages/sign_in_page.h"
#include "features/auth/presentation/pages/signout_page.h"
#include "features/auth/presentation/pages/signup_page.h"
#include "features/auth/presentation/widgets/change_account.h"
#include "features/auth/presentation/widgets/google_button.h"
#include "features/auth/presentation/widgets/landing_illustration.h"
#include "features/auth/presentation/widgets/language_selector.h"
#include "features/auth/presentation/widgets/remember_password_button.h"
#include "core/common/providers/language_provider.h"
#include "features/auth/presentation/widgets/slogan_typewriter.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include "accounts/demo_accounts.h"
#include "account_pages_bed.h"
#include "async.h"
#include "back_gestures.h"
#include "fakes/manual_clock.h"
#include "fakes/manual_timer.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace std::chrono_literals;

// The demo account keeps its strings as std::string, while the fields and widgets work with
// QString.
QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// Types into a field the way a person does: focus, keys.
void typeInto(VTextFormField* field, const QString& value)
{
    // Real key events are used instead of setText(), so whatever the field does on input runs for
    // each character. An empty value only moves the focus. The field is not cleared first, so
    // callers start from an empty one.
    auto* editor = field->editor();
    editor->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(editor, value);
}

// Submits from the keyboard, which reaches the page by another way than its button and also works
// while that button is disabled.
void pressEnterIn(VTextFormField* field)
{
    field->editor()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field->editor(), Qt::Key_Return);
}

// Searches all descendants of `root` for a widget of this type with this object name. It returns
// null when there is none, so a renamed button shows up as a failure at the click.
template <class Button>
Button* findNamed(QWidget* root, const char* name)
{
    return root->findChild<Button*>(QString::fromLatin1(name));
}

class AccountPages : public ::testing::Test {
protected:
    test::AccountPagesBed bed;
    const standin::DemoAccount& demo = standin::verifiedDemoAccount();
};

TEST_F(AccountPages, SignInOfTheDemoPersonLeavesForHomeAndAWrongPasswordShowsTheCardWithTheFieldsKept)
{
    ASSERT_TRUE(bed.showAt(QStringLiteral("/signin")));
    auto* page = bed.page<SignInPage>();
    ASSERT_NE(page, nullptr);

    typeInto(page->emailField(), text(demo.email));
    typeInto(page->passwordField(), QStringLiteral("not-the-password"));
    ASSERT_TRUE(page->signInButton()->isEnabled());
    QTest::mouseClick(page->signInButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return page->frame()->isErrorShown(); }));
    // The card is compared twice: with the text made from the failure in the bloc, then with the
    // literal English sentence. The first ties it to this failure, the second notices a changed
    // wording or mapping.
    EXPECT_EQ(page->frame()->alert()->messageLabel()->text(),
              failureText(bed.auth.bloc->stateAs<AuthSignInFailure>()->failure, l10n(page)));
    EXPECT_EQ(page->frame()->alert()->messageLabel()->text(),
              QStringLiteral("Access Denied. Please check credentials and try again."));
    EXPECT_EQ(page->emailField()->text(), text(demo.email));
    EXPECT_EQ(page->passwordField()->text(), QStringLiteral("not-the-password"));
    EXPECT_EQ(bed.path(), QStringLiteral("/signin"));

    // The refused password is still in the field, as just checked, so it is emptied before the
    // right one is typed.
    page->passwordField()->setText(QString());
    typeInto(page->passwordField(), text(demo.password));
    QTest::mouseClick(page->signInButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return bed.path() == QStringLiteral("/home"); }));
    // One refused and one accepted request. A click that sent twice would show here.
    EXPECT_EQ(bed.auth.requestsTo(QStringLiteral("auth/signin")), 2);
}

TEST_F(AccountPages, TheButtonFollowsTheFieldsAndEnterValidatesFirst)
{
    // One filling of the form, with what the button and the Enter key are expected to do with it.
    // The two are listed separately because they can differ.
    struct Case {
        const char* name;
        QString email;
        QString password;
        bool enabled;
        // What Enter in the password field sends; none when it sends nothing.
        bool enterSends;
        // Empty means no error; the comparison below turns a missing error text into an empty
        // string.
        QString emailError;
    };
    // Five and six characters stand on either side of the shortest accepted password. The last row
    // is where button and key part: with both fields empty the button is off, yet Enter sends a
    // request, which ends in a failure like the other one sent here.
    const Case cases[] = {
        {"five characters", "ada@example.org", "12345", false, false, {}},
        {"six characters", "ada@example.org", "123456", true, true, {}},
        {"no at sign", "ada.example.org", "123456", false, false, "Please enter a valid email address"},
        {"both empty", {}, {}, false, true, {}},
    };
    ASSERT_TRUE(bed.showAt(QStringLiteral("/signin")));
    int sent = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(bed.showAt(QStringLiteral("/signin"))) << c.name;
        auto* page = bed.page<SignInPage>();
        ASSERT_NE(page, nullptr) << c.name;
        QStringList added;
        bed.auth.bloc->listen(page, [&added](const AuthBloc::StatePtr& state) {
            if (dynamic_cast<const AuthLoading*>(state.get())) {
                added << QStringLiteral("request");
            }
        });
        typeInto(page->emailField(), c.email);
        typeInto(page->passwordField(), c.password);
        EXPECT_EQ(page->signInButton()->isEnabled(), c.enabled) << c.name;

        pressEnterIn(page->passwordField());
        if (c.enterSends) {
            ++sent;
            ASSERT_TRUE(test::waitUntil([&] { return bed.auth.requestsTo(QStringLiteral("auth/signin")) == sent; }))
                << c.name;
            // The request has arrived, but its answer may still be on the way. Waiting for the
            // failure keeps it from reaching the next case.
            ASSERT_TRUE(test::waitUntil([&] { return bed.auth.bloc->stateAs<AuthSignInFailure>() != nullptr; }));
        } else {
            // Gives an event queued by the key press the chance to run; otherwise the list could
            // be empty merely because nothing had been processed yet.
            QCoreApplication::processEvents();
            EXPECT_TRUE(added.isEmpty()) << c.name;
        }
        EXPECT_EQ(page->emailField()->errorText().value_or(QString()), c.emailError) << c.name;
    }
    // Checked once more at the end, so a request that a silent case sent late is still counted.
    EXPECT_EQ(bed.auth.requestsTo(QStringLiteral("auth/signin")), sent);
}

TEST_F(AccountPages, SignUpGoesToTheCheckWithTheAddressAndAKnownAddressTurnsTheDialog)
{
    ASSERT_TRUE(bed.showAt(QStringLiteral("/signup")));
    auto* page = bed.page<SignupPage>();
    ASSERT_NE(page, nullptr);

    // A known address: the open dialog turns into its in-use variant.
    typeInto(page->emailField(), text(demo.email));
    typeInto(page->passwordField(), QStringLiteral("a-strong-password"));
    QTest::mouseClick(page->createAccountButton(), Qt::LeftButton);
    ASSERT_NE(page->confirmation(), nullptr);
    // The page's button only opens the dialog, which asks the person to confirm the address. The
    // check is sent by the dialog's own button of the same name.
    EXPECT_FALSE(page->confirmation()->showsEmailInUse());
    EXPECT_EQ(bed.auth.requestsTo(QStringLiteral("auth/account-exist")), 0) << "opening the dialog sends nothing";
    QTest::mouseClick(page->confirmation()->createAccountButton(), Qt::LeftButton);
    // The dialog pointer is tested on each poll, since confirmation() is null whenever no dialog
    // is open.
    ASSERT_TRUE(test::waitUntil([&] { return page->confirmation() && page->confirmation()->showsEmailInUse(); }));
    // Kept so that the reopened dialog can be shown to have added no request.
    const int checks = bed.auth.requestsTo(QStringLiteral("auth/account-exist"));
    EXPECT_EQ(checks, 1);

    // "Try another email", same address: reopened in that variant without a request.
    QTest::mouseClick(findNamed<VUnderlinedText>(page->confirmation(), "tryAnotherEmail"), Qt::LeftButton);
    // The old dialog has to be gone before the next click; otherwise the checks below could be
    // looking at it instead of the reopened one.
    ASSERT_TRUE(test::waitUntil([&] { return page->confirmation() == nullptr; }));
    QTest::mouseClick(page->createAccountButton(), Qt::LeftButton);
    ASSERT_NE(page->confirmation(), nullptr);
    EXPECT_TRUE(page->confirmation()->showsEmailInUse());
    EXPECT_EQ(bed.auth.requestsTo(QStringLiteral("auth/account-exist")), checks);

    // Its "Sign in" shows the sign-in page with empty fields.
    QTest::mouseClick(findNamed<VElevatedButton>(page->confirmation(), "inUseSignIn"), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return bed.path() == QStringLiteral("/signin"); }));
    auto* signIn = bed.page<SignInPage>();
    ASSERT_NE(signIn, nullptr);
    EXPECT_TRUE(signIn->emailField()->text().isEmpty());
    EXPECT_TRUE(signIn->passwordField()->text().isEmpty());
    // The path changes before the dialog has necessarily finished closing, so the next stage waits
    // until no overlay lies over the window.
    ASSERT_TRUE(test::waitUntil([&] { return PresenterOverlay::openOver(&bed.window).isEmpty(); }));

    // A new address: created, and the check page reads the very address back.
    const QString fresh = QStringLiteral("x+1@example.org");
    bed.router->go(QStringLiteral("/signup"));
    // The router has built another sign-up page, so the earlier pointer must not be used any
    // longer.
    page = bed.page<SignupPage>();
    typeInto(page->emailField(), fresh);
    typeInto(page->passwordField(), QStringLiteral("a-strong-password"));
    // Enter in the password field opens the same dialog as the page's button.
    pressEnterIn(page->passwordField());
    ASSERT_NE(page->confirmation(), nullptr);
    EXPECT_FALSE(page->confirmation()->showsEmailInUse()) << "the in-use answer was for another address";
    QTest::mouseClick(page->confirmation()->createAccountButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return bed.path() == QStringLiteral("/verify-email"); }));
    EXPECT_EQ(bed.router->state().queryValue(QStringLiteral("email")), fresh);
    EXPECT_TRUE(test::waitUntil([&] { return PresenterOverlay::openOver(&bed.window).isEmpty(); }));
}

TEST_F(AccountPages, GoogleAgreedSignsInRefusedShowsNothingForgedShowsAnErrorToast)
{
    const QString base = bed.auth.standin.baseUrl().toString();
    bed.auth.service->googleSignIn().initialize(text(bed.auth.standin.server().options().oauthClientId),
                                                {QUrl(base + QStringLiteral("/oauth/authorize")),
                                                 QUrl(base + QStringLiteral("/oauth/token"))});
    ASSERT_TRUE(bed.showAt(QStringLiteral("/")));
    auto* landing = bed.page<GetStartedPage>();
    ASSERT_NE(landing, nullptr);
    auto* google = landing->findChild<GoogleButton*>();
    ASSERT_NE(google, nullptr);

    bed.auth.browser->user = test::ScriptedBrowser::User::refuses;
    QTest::mouseClick(google, Qt::LeftButton);
    // A refusal by the person is no error: the bloc reports AuthGoogleSuccess although nobody is
    // signed in. That state alone therefore does not mean there is a user, which is why the path
    // is checked too.
    ASSERT_TRUE(test::waitUntil([&] { return bed.auth.bloc->stateAs<AuthGoogleSuccess>() != nullptr; }));
    EXPECT_TRUE(google->isEnabled());
    EXPECT_TRUE(bed.toasts->shown.isEmpty());
    EXPECT_EQ(bed.path(), QStringLiteral("/"));

    // In OAuth the state value ties an answer to the request that started it. An answer carrying a
    // foreign one has to be turned down, and unlike a refusal it is reported.
    bed.auth.browser->user = test::ScriptedBrowser::User::answersWithForeignState;
    QTest::mouseClick(google, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !bed.toasts->shown.isEmpty(); }));
    EXPECT_EQ(bed.toasts->shown.first().toast.type, FlushBarType::error);
    EXPECT_EQ(bed.toasts->shown.first().toast.message,
              failureText(bed.auth.bloc->stateAs<AuthGoogleFailure>()->failure, l10n(landing)));
    // The button has to come back after a failure, because the next step clicks it again on the
    // same page.
    EXPECT_TRUE(google->isEnabled());
    EXPECT_EQ(bed.path(), QStringLiteral("/"));

    bed.auth.browser->user = test::ScriptedBrowser::User::agrees;
    QTest::mouseClick(google, Qt::LeftButton);
    // Waits only for leaving the landing page and does not fix which page follows. The signed-in
    // user state is what proves the success.
    ASSERT_TRUE(test::waitUntil([&] { return bed.path() != QStringLiteral("/"); }));
    EXPECT_TRUE((bed.auth.users->stateAs<AppUserSignedIn>() != nullptr));
}

TEST_F(AccountPages, TheSignOutWaitsTwoSecondsThenEndsOnTheLandingPage)
{
    ASSERT_TRUE(bed.showAt(QStringLiteral("/signin")));
    bed.auth.signInAs(demo.email, demo.password);
    // The session was made outside the bloc, so this event lets the bloc find it. Only then does
    // the router move on to the home page.
    test::await(bed.auth.bloc->add<AuthIsUserSingnedIn>());
    ASSERT_TRUE(test::waitUntil([&] { return bed.path() == QStringLiteral("/home"); }));

    // What happens during the wait: whether the person leaves the page, and whether the store
    // refuses to delete.
    struct Case {
        const char* name;
        bool leaveFirst;
        bool storeFails;
    };
    // The order matters for the set-up. "stays" ends signed out, so the second case signs in
    // again; leaving within the wait keeps the session, so the third case goes on with it.
    for (const Case& c : {Case{"stays", false, false}, Case{"left within the wait", true, false},
                          Case{"store cannot delete", false, true}}) {
        if (!(bed.auth.users->stateAs<AppUserSignedIn>() != nullptr)) {
            // The store has to work again before signing in. With the present order it already
            // does, but a case added after the failing one would depend on this line.
            bed.auth.store->unavailable = false;
            bed.auth.signInAs(demo.email, demo.password);
            test::await(bed.auth.bloc->add<AuthIsUserSingnedIn>());
            ASSERT_TRUE(test::waitUntil([&] { return bed.path() == QStringLiteral("/home"); })) << c.name;
        }
        bed.toasts->shown.clear();
        // The wait is ended by hand through this pointer, so no case spends real seconds.
        auto* wait = new test::ManualTimer;
        // The page is built here and not opened through the router, so that the test can pass in
        // its timer. The path stays at /home meanwhile, which the second case relies on.
        auto* page = new SignoutPage(bed.auth.bloc, {}, wait);
        bed.window.column->insertWidget(0, page);
        page->show();
        // Showing the page starts the wait, and the timer records the length it was asked for.
        EXPECT_EQ(wait->running, SignoutPage::kWait) << c.name;
        EXPECT_EQ(page->loader()->messageLabel()->text(), QStringLiteral("Signing you out securely...")) << c.name;
        // Set only now, after the sign-in has stored its session, so that the failure hits the
        // deletion and nothing before it.
        bed.auth.store->unavailable = c.storeFails;
        if (c.leaveFirst) {
            // Hiding stands for leaving the page. The timer is still fired afterwards, and that
            // late firing must not sign anyone out.
            page->hide();
        }
        wait->fire();
        if (c.leaveFirst) {
            QCoreApplication::processEvents();
            EXPECT_TRUE((bed.auth.users->stateAs<AppUserSignedIn>() != nullptr)) << c.name;
            EXPECT_EQ(bed.path(), QStringLiteral("/home")) << c.name;
            delete page;
            // Nothing was signed out, so the checks for the landing page do not apply to this
            // case.
            continue;
        }
        ASSERT_TRUE(test::waitUntil([&] { return bed.path() == QStringLiteral("/"); })) << c.name;
        EXPECT_NE(bed.page<GetStartedPage>(), nullptr) << c.name;
        // A store that cannot delete does not hold the person back: the path has already reached
        // the landing page, and the failure is told by a toast.
        if (c.storeFails) {
            ASSERT_TRUE(test::waitUntil([&] { return !bed.toasts->shown.isEmpty(); })) << c.name;
            EXPECT_EQ(bed.toasts->shown.first().toast.type, FlushBarType::error) << c.name;
        } else {
            // Session and token are read back separately, so one left behind is noticed even when
            // the other is gone.
            EXPECT_FALSE(bed.auth.storedSession().has_value()) << c.name;
            EXPECT_FALSE(bed.auth.storedToken().has_value()) << c.name;
            EXPECT_TRUE(bed.toasts->shown.isEmpty()) << c.name;
        }
        // The router does not know this page, so the test removes it; otherwise it would still
        // stand in the window during the next case.
        delete page;
    }
}

TEST_F(AccountPages, TheSwitchDialogStaysOrLeadsToTheSignOutPage)
{
    ASSERT_TRUE(bed.showAt(QStringLiteral("/signin")));
    // The line stands inside a page, as on the pages that show it.
    auto* line = new ChangeAccount(bed.page<SignInPage>());
    // A child added to a parent that is already visible stays hidden in Qt until it is shown.
    line->show();
    EXPECT_TRUE(line->text().contains(QStringLiteral("Switch account")));

    line->confirmSwitch();
    ASSERT_EQ(PresenterOverlay::openOver(&bed.window).size(), 1);
    QTest::mouseClick(PresenterOverlay::openOver(&bed.window).first()->findChild<QAbstractButton*>(QStringLiteral("stayHere")),
                      Qt::LeftButton);
    // The dialog must be gone before the second round, which expects exactly one open overlay.
    ASSERT_TRUE(test::waitUntil([&] { return PresenterOverlay::openOver(&bed.window).isEmpty(); }));
    EXPECT_EQ(bed.path(), QStringLiteral("/signin"));

    line->confirmSwitch();
    ASSERT_EQ(PresenterOverlay::openOver(&bed.window).size(), 1);
    QTest::mouseClick(PresenterOverlay::openOver(&bed.window).first()->findChild<QAbstractButton*>(QStringLiteral("loginAgain")),
                      Qt::LeftButton);
    // Signed out already, the guard sends the person on from the sign-out page to the start.
    ASSERT_TRUE(test::waitUntil([&] { return bed.path() == QStringLiteral("/"); }));
    EXPECT_TRUE(test::waitUntil([&] { return PresenterOverlay::openOver(&bed.window).isEmpty(); }));
}

TEST(SloganTypewriter, TypesAGraphemeEvery40MsHoldsAndTakesANewLanguageFromTheNextEnding)
{
    // The second argument is the moment typing starts, on the same millisecond scale that textAt()
    // is asked with.
    SloganTypewriter typewriter({QStringLiteral("abc"), QStringLiteral("e\u0301t\u00e9")}, 1000);
    struct Case {
        qint64 at;
        QString shown;
    };
    // With the start at 1000, the three letters of "abc" appear at 1040, 1080 and 1120. The full
    // ending then holds for 1500 ms, up to 2619, and at 2620 the next one begins empty. Its three
    // graphemes are complete at 2740 although it has four code points.
    const Case cases[] = {
        {1000, ""},    {1039, ""},    {1040, "a"},          {1119, "ab"},
        {1120, "abc"}, {2619, "abc"}, {2620, ""},           {2660, "e\u0301"}, // the accent stays with its letter
        {2700, "e\u0301t"},          {2740, "e\u0301t\u00e9"},
    };
    // The times are asked in rising order, as a running clock would give them.
    for (const Case& c : cases) {
        EXPECT_EQ(typewriter.textAt(c.at), c.shown) << c.at;
    }
    // A switch in the middle of an ending: it finishes as it began, the next comes from the new list.
    typewriter.setEndings({QStringLiteral("xyz"), QStringLiteral("uvw")});
    // The second ending was complete at 2740 and holds for 1500 ms, so 4239 is its last
    // millisecond. The new list has not touched it.
    EXPECT_EQ(typewriter.textAt(4239), QStringLiteral("e\u0301t\u00e9"));
    // The next ending begins at 4240, and 80 ms later two letters of 40 ms each are out.
    EXPECT_EQ(typewriter.textAt(4240 + 80), QStringLiteral("xy")) << "after the last ending comes the first";
    // Both lists have two endings, so after index 1 the count wraps round to 0.
    EXPECT_EQ(typewriter.index(), 0);
}

TEST(LandingIllustration, FliesInFromTheLowerLeftOvershootsAndRests)
{
    const QRectF box(0, 0, 400, 300);
    // v = 0: nothing but a point at the centre, moved 200 left and 50 down.
    const QTransform start = LandingIllustration::transformFor(0, box);
    // The centre of the box is (200, 150); moved 200 left and 50 down it becomes (0, 200). Two
    // opposite corners landing there show that the picture has shrunk to that point.
    EXPECT_EQ(start.map(QPointF(0, 0)), QPointF(0, 200));
    EXPECT_EQ(start.map(QPointF(400, 300)), QPointF(0, 200));
    // v = 1: the picture as it is.
    EXPECT_TRUE(LandingIllustration::transformFor(1, box).isIdentity());

    EXPECT_DOUBLE_EQ(LandingIllustration::valueAt(0), 0);
    // The flight takes 1200 ms and the value stays at 1 from then on, however late it is asked.
    EXPECT_DOUBLE_EQ(LandingIllustration::valueAt(1200), 1);
    EXPECT_DOUBLE_EQ(LandingIllustration::valueAt(2000), 1);
    qreal peak = 0;
    qint64 peakAt = 0;
    // Looks for the highest value in steps of 10 ms. This need not be the curve's true top, but
    // the widget is asked at the same millisecond further down, so the two can be compared
    // exactly.
    for (qint64 ms = 0; ms <= 1200; ms += 10) {
        if (LandingIllustration::valueAt(ms) > peak) {
            peak = LandingIllustration::valueAt(ms);
            peakAt = ms;
        }
    }
    EXPECT_GT(peak, 1.0) << "the curve overshoots";
    // The top comes before the end, so the picture settles back from it to its own size.
    EXPECT_LT(peakAt, 1200);
    // At the overshoot the picture is a little larger and moved a little right and up.
    const QTransform over = LandingIllustration::transformFor(peak, box);
    const QPointF centre = over.map(box.center());
    // The shift points left and down below 1, is zero at 1 and turns to right and up above it.
    // Since y grows downwards, up means a smaller y.
    EXPECT_GT(centre.x(), box.center().x());
    EXPECT_LT(centre.y(), box.center().y());
    // The top edge is 400 long at rest, so a longer one means the scale is above 1.
    EXPECT_GT(QLineF(over.map(QPointF(0, 0)), over.map(QPointF(400, 0))).length(), 400);

    // The widget reads the clock it is given.
    auto clock = std::make_shared<test::ManualClock>();
    LandingIllustration widget(clock);
    // The widget counts from the clock's time at its creation, so no time has passed yet.
    EXPECT_DOUBLE_EQ(widget.value(), 0);
    clock->advance(std::chrono::milliseconds(peakAt));
    // value() follows the clock without a tick in between.
    EXPECT_DOUBLE_EQ(widget.value(), peak);
    clock->advance(2s);
    // The tick comes before isFlying() is asked, so the widget has had the chance to notice that
    // its flight is over.
    widget.tick();
    EXPECT_DOUBLE_EQ(widget.value(), 1);
    EXPECT_FALSE(widget.isFlying());
}

} // namespace
} // namespace velmora

namespace velmora {
namespace {

TEST(LanguageSelector, NamesTheLanguagesInTheInterfacesLanguage)
{
    const auto english = lookupAppLocalizations(u"en");
    const auto french = lookupAppLocalizations(u"fr");
    struct Case {
        const char* code;
        const char* inEnglish;
        const char* inFrench;
        const char* flag;
    };
    // A code the selector does not know and an empty one are treated alike: the word for unknown
    // in the interface's language, and no flag.
    const Case cases[] = {
        {"en", "English", "Anglais", "GB"},
        {"fr", "French", "Français", "FR"},
        {"de", "Unknown", "Inconnue", ""},
        {"", "Unknown", "Inconnue", ""},
    };
    for (const Case& c : cases) {
        // The table holds UTF-8 bytes, which matters for the cedilla in "Français".
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(LanguageSelector::languageName(*english, code), QString::fromUtf8(c.inEnglish)) << c.code;
        EXPECT_EQ(LanguageSelector::languageName(*french, code), QString::fromUtf8(c.inFrench)) << c.code;
        EXPECT_EQ(LanguageSelector::flagCountry(code), QString::fromUtf8(c.flag)) << c.code;
    }
    // The order counts as well, since whole lists are compared.
    EXPECT_EQ(LanguageSelector::offered(), QStringList({"en", "fr"}));
}

TEST_F(AccountPages, TheLanguageMenuSwitchesTheRunsLanguageWithoutSavingIt)
{
    LanguageProvider provider;
    LanguageProvider::provide(&bed.window, &provider);
    // Sets a known starting language, so the result does not depend on the machine's own. It comes
    // before the connection below, so the handler does not run for it.
    provider.changeLanguage(QStringLiteral("en"));
    // Does the application's part of a language change. The new texts are provided first and the
    // event follows, because widgets read their texts again when it arrives. sendEvent() delivers
    // it at once, so the labels can be checked right after the click.
    QObject::connect(&provider, &LanguageProvider::changed, &bed.window, [&] {
        AppLocalizations::provide(&bed.window, lookupAppLocalizations(provider.currentLanguage()));
        QEvent changed(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&bed.window, &changed);
    });
    ASSERT_TRUE(bed.showAt(QStringLiteral("/")));
    auto* landing = bed.page<GetStartedPage>();
    ASSERT_NE(landing, nullptr);
    LanguageSelector* selector = landing->languageSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->text(), QStringLiteral("English"));

    QTest::mouseClick(selector, Qt::LeftButton);
    ASSERT_NE(selector->menu(), nullptr);
    // The entries carry their language code in the object name, so the test finds French without
    // relying on the shown text.
    auto* french = selector->menu()->findChild<LanguageMenuItem*>(QStringLiteral("language_fr"));
    ASSERT_NE(french, nullptr);
    QTest::mouseClick(french, Qt::LeftButton);

    EXPECT_EQ(provider.currentLanguage(), QStringLiteral("fr"));
    EXPECT_FALSE(LanguageProvider::savedFullLanguageCode().has_value()) << "the choice is for this run only";
    EXPECT_EQ(selector->text(), QStringLiteral("Français"));
    // A new size hint takes effect only when the layout next runs, so the width is waited for.
    EXPECT_TRUE(test::waitUntil([selector] { return selector->width() >= selector->sizeHint().width(); }))
        << "the pill grows to the longer name";
    // A closed menu may be deleted or merely hidden; either will do.
    EXPECT_TRUE(!selector->menu() || selector->menu()->isHidden()) << "the menu closes";
    // A widget outside the selector has to change too, which shows that the whole page took the
    // new language.
    const auto* google = landing->findChild<GoogleButton*>();
    EXPECT_EQ(google->text(), QStringLiteral("Continuer avec Google"));
}

TEST_F(AccountPages, BackToSignInGoesBackOrOpensTheLandingPage)
{
    ASSERT_TRUE(bed.showAt(QStringLiteral("/signin")));
    // Opened directly: nothing to go back to.
    auto* alone = new RememberPasswordButton(bed.page<SignInPage>());
    alone->show();
    QTest::mouseClick(alone->findChild<QAbstractButton*>(QStringLiteral("backToSignIn")), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return bed.path() == QStringLiteral("/"); }));
    // With nothing beneath the sign-in page to return to, the landing page was opened on top of
    // it, so both are in the stack.
    EXPECT_EQ(bed.router->locations(), QStringList({"/signin", "/"}));

    auto* onTop = new RememberPasswordButton(bed.page<GetStartedPage>());
    onTop->show();
    // The same button, now on the landing page, finds the sign-in page beneath it and goes back,
    // which leaves a single entry.
    QTest::mouseClick(onTop->findChild<QAbstractButton*>(QStringLiteral("backToSignIn")), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return bed.path() == QStringLiteral("/signin"); }));
    EXPECT_EQ(bed.router->locations(), QStringList({"/signin"}));
}

// Every public page opened from the landing page goes back to it by Escape, Alt+Left and the
// mouse's back button; the landing page itself, which may not be popped, asks first; its open
// language menu keeps Escape.
TEST_F(AccountPages, EveryPublicPageGoesBackToTheLandingPageByEachGestureWhichAsksFirst)
{
    ASSERT_TRUE(bed.showAt(QStringLiteral("/")));
    // A QPointer turns null when its widget is deleted, so the comparison in the loop also fails
    // if the landing page was thrown away and built anew.
    const QPointer<QWidget> landing = bed.router->topPage();
    // Ends the page transition at once, so that a gesture or check does not meet two pages in the
    // middle of a change.
    const auto settle = [&] {
        bed.router->rootNavigator()->finishTransition();
        QCoreApplication::processEvents();
    };
    // These two pages are opened with the parameters they take from the address. The at sign is
    // written as %40, as it would be in a real link.
    const std::map<QString, QString> queries{{"/verify-email", "?email=louis%40velmora.test"},
                                             {"/reset-password", "?signup_token=t-1"}};
    // The paths come from the provider, so a public page added there is tested here without a
    // change to this loop.
    for (const QString& path : bed.provider.publicPaths()) {
        if (path == u"/") {
            continue;
        }
        const auto query = queries.find(path);
        for (const test::BackGesture gesture : test::kBackGestures) {
            SCOPED_TRACE(path.toStdString() + ", " + test::nameOf(gesture));
            [[maybe_unused]] auto pushed = bed.router->push(path + (query != queries.end() ? query->second : QString()));
            settle();
            // Two entries show that the page was pushed over the landing page and did not replace
            // it; otherwise going back would have no target.
            ASSERT_EQ(bed.router->locations(), (QStringList{"/", bed.router->state().location}));
            QWidget* page = bed.router->topPage();
            // Only the profile path may still show the placeholder; any other public path has to
            // bring a real page.
            if (path != u"/complete-profile") {
                EXPECT_EQ(qobject_cast<PlaceholderPage*>(page), nullptr) << "the account feature's own page";
            }
            VLayout* scaffold = VLayout::scaffoldOf(page);
            ASSERT_NE(scaffold, nullptr);
            test::giveBack(bed.window, gesture);
            settle();
            EXPECT_EQ(bed.router->locations(), QStringList{"/"});
            // The very same landing page has to come back, not a new one at the same path.
            EXPECT_EQ(bed.router->topPage(), landing.data());
        }
    }

    // On the landing page each gesture opens the question instead of leaving. Answering "stay"
    // every time clears the overlay, so the next gesture again finds exactly one.
    for (const test::BackGesture gesture : test::kBackGestures) {
        SCOPED_TRACE(test::nameOf(gesture));
        test::giveBack(bed.window, gesture);
        const auto open = PresenterOverlay::openOver(&bed.window);
        ASSERT_EQ(open.size(), 1);
        // The dialog is brought to its final state before the click, so the button is in its
        // place.
        open.back()->settle();
        EXPECT_NE(open.back()->findChild<QWidget*>(QStringLiteral("leaveConfirmation")), nullptr);
        QTest::mouseClick(open.back()->findChild<QAbstractButton*>(QStringLiteral("stay")), Qt::LeftButton);
        EXPECT_TRUE(PresenterOverlay::openOver(&bed.window).isEmpty());
        // Staying must also leave the window itself open.
        EXPECT_TRUE(bed.window.isVisible());
    }

    LanguageSelector* selector = bed.page<GetStartedPage>()->languageSelector();
    QTest::mouseClick(selector, Qt::LeftButton);
    ASSERT_NE(selector->menu(), nullptr);
    // The menu is a window of its own, so the test waits until it is really on the screen before
    // sending Escape.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(selector->menu()));
    test::giveBack(bed.window, test::BackGesture::escape);
    EXPECT_TRUE(selector->menu() == nullptr || selector->menu()->isHidden());
    EXPECT_TRUE(PresenterOverlay::openOver(&bed.window).isEmpty()) << "Escape closed the menu only";
}

} // namespace
} // namespace velmora
