// The password and address-verification pages over an in-process stand-in, as the route table shows
// them: the forgot-password page from a phone to a wide window and the sheet of an unknown address; the
// verification of a reset; the new password typed and accepted; a new account's verification in its
// countdown, at its limit of resends, and with its code typed and confirmed.

#include "page_shots.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_password_field.h"
#include "core/common/widgets/v_text_button.h"
#include "core/route/navigator.h"
#include "features/auth/presentation/pages/forgot_password_page.h"
#include "features/auth/presentation/pages/reset_password_page.h"
#include "features/auth/presentation/pages/verify_account_page.h"
#include "features/auth/presentation/widgets/verification_code_input.h"

#include "account_routes_testbed.h"
#include "accounts/demo_accounts.h"
#include "async.h"
#include "fakes/manual_timer.h"
#include "profile_wizard.h"

#include <QApplication>
#include <QLayout>
#include <QTest>

#include <stdexcept>

namespace velmora::gallery {
namespace {

const QString kGroup = QStringLiteral("verification");
const std::vector<Brightness> kBothThemes = {Brightness::light, Brightness::dark};

void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("verification shot: ") + what);
    }
}

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// The account routes with their root navigator filling the window, nobody signed in.
struct VerificationBed {
    test::AccountRoutesTestbed routes;

    // Goes to the location and gives back its page once it is shown on top, its arrival ended.
    template <class Page>
    Page* open(QWidget& window, const QString& location)
    {
        if (window.layout()->isEmpty()) {
            window.layout()->addWidget(routes.router().rootNavigator());
        }
        routes.router().go(location);
        return shownPage<Page>();
    }

    template <class Page>
    Page* shownPage()
    {
        require(test::waitUntil([this] {
                    auto* page = routes.shown<Page>();
                    return page && page->isVisible();
                }),
                "the page never came");
        routes.router().rootNavigator()->finishTransition();
        QCoreApplication::processEvents();
        return routes.shown<Page>();
    }

    // The verification of the unverified demo person's new account, outside any router and paced by
    // `ticker`, as the guard shows it after the sign-up.
    VerifyAccountPage* openSignUpVerification(QWidget& window)
    {
        ticker = new test::ManualTimer;
        auto* page = new VerifyAccountPage({.email = text(standin::unverifiedDemoAccount().email)}, routes.auth.bloc, {},
                                           ticker);
        window.layout()->addWidget(page);
        require(test::waitUntil([page] { return page->isVisible(); }), "the verification page was never shown");
        return page;
    }

    // Presses "Resend code" and waits for the stand-in's answer.
    void resend(VerifyAccountPage& page)
    {
        const int sends = routes.auth.requestsTo(QStringLiteral("auth/send-verification-code"));
        QTest::mouseClick(page.resendButton(), Qt::LeftButton);
        require(test::waitUntil([&] {
                    return routes.auth.requestsTo(QStringLiteral("auth/send-verification-code")) == sends + 1;
                }) && routes.waitWhileLoading(),
                "the stand-in never sent the code");
    }

    // The ticker fired `seconds` times, as that many seconds passing.
    void pass(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            require(ticker->fire(), "the countdown stopped early");
        }
    }

    test::ManualTimer* ticker = nullptr;
};

PageShot verificationShot(std::function<void(VerificationBed&, QWidget&)> stage,
                          std::vector<QSize> sizes = {QSize(900, 760)},
                          std::vector<Brightness> themes = {Brightness::light})
{
    return {.stage =
                [stage](QWidget& window) {
                    auto bed = std::make_shared<VerificationBed>();
                    stage(*bed, window);
                    return std::shared_ptr<void>(bed);
                },
            .sizes = std::move(sizes),
            .themes = std::move(themes)};
}

void typeCode(VerifyAccountPage& page, const QString& code)
{
    page.codeInput()->box(0)->setFocus();
    for (const QChar digit : code) {
        QTest::keyClicks(QApplication::focusWidget(), QString(digit));
    }
}

// A new account signed up through AuthBloc: the guard shows the verification of its address, where
// the code the stand-in mailed is typed.
VerifyAccountPage* typeNewAccountsCode(VerificationBed& bed, QWidget& window)
{
    const std::string email = "new.person@velmora.test";
    window.layout()->addWidget(bed.routes.router().rootNavigator());
    bed.routes.auth.bloc->add<AuthSignUp>(text(email), Secret(QStringLiteral("Velmora-start-2026")));
    require(bed.routes.waitForState<AuthSignUpSuccess>(), "the sign-up never ended");
    auto* page = bed.shownPage<VerifyAccountPage>();
    typeCode(*page, text(bed.routes.auth.standin.lastCodeSentTo(email).value_or("")));
    return page;
}

// A new password for a reset whose code was confirmed, answered by the stand-in as a success.
ResetPasswordPage* typeNewPassword(VerificationBed& bed, QWidget& window)
{
    auto* page = bed.open<ResetPasswordPage>(window, QStringLiteral("/reset-password?signup_token=t%2B1"));
    for (VTextFormField* field : {static_cast<VTextFormField*>(page->passwordField()),
                                  static_cast<VTextFormField*>(page->confirmationField())}) {
        test::typeInto(field, QStringLiteral("Velmora-renewed-2026"));
    }
    return page;
}

const bool forgot = addPageShot(kGroup, QStringLiteral("forgot"),
                                verificationShot(
                                    [](VerificationBed& bed, QWidget& window) {
                                        bed.open<ForgotPasswordPage>(window, QStringLiteral("/forgot-password"));
                                    },
                                    {QSize(420, 900), QSize(900, 900), QSize(2560, 900)}, kBothThemes));

const bool unknownAddress = addPageShot(
    kGroup, QStringLiteral("forgot_unknown_address"), verificationShot([](VerificationBed& bed, QWidget& window) {
        auto* page = bed.open<ForgotPasswordPage>(window, QStringLiteral("/forgot-password"));
        test::typeInto(page->emailField(), QStringLiteral("nobody@velmora.test"));
        QTest::mouseClick(page->sendButton(), Qt::LeftButton);
        require(bed.routes.waitForState<AuthAccountExistSuccess>(), "the stand-in never answered");
        require(test::waitUntil([&window] { return !PresenterOverlay::openOver(&window).isEmpty(); }),
                "the sheet never opened");
    }));

// The demo person asked for a reset on the forgot page: the verification of the reset, titled.
const bool resetVerification = addPageShot(
    kGroup, QStringLiteral("reset_verification"), verificationShot([](VerificationBed& bed, QWidget& window) {
        auto* page = bed.open<ForgotPasswordPage>(window, QStringLiteral("/forgot-password"));
        test::typeInto(page->emailField(), text(standin::verifiedDemoAccount().email));
        QTest::mouseClick(page->sendButton(), Qt::LeftButton);
        bed.shownPage<VerifyAccountPage>();
    }));

// A resend asked for 25 seconds ago: the control counts down the wait before the next one.
const bool signUpCountdown = addPageShot(kGroup, QStringLiteral("signup_countdown"),
                                        verificationShot(
                                            [](VerificationBed& bed, QWidget& window) {
                                                VerifyAccountPage* page = bed.openSignUpVerification(window);
                                                bed.resend(*page);
                                                bed.pass(25);
                                            },
                                            {QSize(900, 760)}, kBothThemes));

// The third resend used the last attempt: the dialog says so.
const bool resendLimit = addPageShot(kGroup, QStringLiteral("signup_resend_limit"),
                                     verificationShot([](VerificationBed& bed, QWidget& window) {
                                         VerifyAccountPage* page = bed.openSignUpVerification(window);
                                         for (const int wait : {60, 120}) {
                                             bed.resend(*page);
                                             bed.pass(wait + 1);
                                         }
                                         bed.resend(*page);
                                         require(!PresenterOverlay::openOver(&window).isEmpty(),
                                                 "the limit dialog never opened");
                                     }));

const bool newPassword = addPageShot(kGroup, QStringLiteral("reset_new_password"),
                                     verificationShot([](VerificationBed& bed, QWidget& window) { typeNewPassword(bed, window); },
                                                      {QSize(900, 760)}, kBothThemes));

const bool passwordChanged = addPageShot(
    kGroup, QStringLiteral("reset_success_dialog"), verificationShot([](VerificationBed& bed, QWidget& window) {
        bed.routes.auth.recordRoute(QStringLiteral("auth/reset-password"),
                                    {{"jsonrpc", "2.0"}, {"result", {{"responseCode", 200}, {"data", "ok"}}}});
        QTest::mouseClick(typeNewPassword(bed, window)->submitButton(), Qt::LeftButton);
        require(bed.routes.waitForState<AuthResetPasswordSuccess>()
                    && test::waitUntil([&window] { return !PresenterOverlay::openOver(&window).isEmpty(); }),
                "the success dialog never opened");
    }));

const bool newAccountCode = addPageShot(kGroup, QStringLiteral("signup_code_typed"),
                                        verificationShot([](VerificationBed& bed, QWidget& window) {
                                            typeNewAccountsCode(bed, window);
                                        },
                                                         {QSize(900, 760)}, kBothThemes));

const bool addressConfirmed = addPageShot(
    kGroup, QStringLiteral("signup_success_dialog"), verificationShot([](VerificationBed& bed, QWidget& window) {
        QTest::mouseClick(typeNewAccountsCode(bed, window)->submitButton(), Qt::LeftButton);
        require(test::waitUntil([&window] { return !PresenterOverlay::openOver(&window).isEmpty(); }),
                "the success dialog never opened");
    }));

} // namespace
} // namespace velmora::gallery
