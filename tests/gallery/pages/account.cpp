// The account pages over an in-process stand-in: the landing page at a narrow and a wide window, the
// sign-in page with its error card, both variants of the sign-up dialog, the sign-out page and the
// switch dialog, in both themes.

#include "page_shots.h"

#include "features/auth/presentation/pages/get_started_page.h"
#include "features/auth/presentation/pages/sign_in_page.h"
#include "features/auth/presentation/pages/signout_page.h"
#include "features/auth/presentation/pages/signup_page.h"
#include "features/auth/presentation/widgets/change_account.h"
#include "features/auth/presentation/widgets/landing_illustration.h"
#include "features/auth/presentation/widgets/landing_slogan.h"
#include "features/auth/presentation/widgets/signup_confirmation_dialog.h"

#include "core/common/snackbars/v_flush_bar.h"
#include "core/common/widgets/v_password_field.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"
#include "core/l10n/core_texts.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "auth_testbed.h"
#include "fakes/manual_clock.h"
#include "fakes/manual_timer.h"

#include <QLayout>
#include <QTest>

#include <stdexcept>

namespace velmora::gallery {
namespace {

using namespace std::chrono_literals;

// Stands above the shots because constants in one file are initialized from top to bottom, and the
// registrations below read it, as accountShot() reads kBothThemes.
const QString kGroup = QStringLiteral("account");
const std::vector<Brightness> kBothThemes = {Brightness::light, Brightness::dark};

// The account feature and the page in the window, filling it.
struct AccountBed {
    test::AuthTestbed auth;
    // Moves by hand, so the landing page given this clock can be pictured at an exact moment,
    // however long rendering takes.
    std::shared_ptr<test::ManualClock> clock = std::make_shared<test::ManualClock>();

    // Puts a page made without a parent into the window's column, which makes the window its
    // owner. Pending events are then run, so that the layout is applied before a shot types into
    // the page or opens a dialog. The page comes back with its own type, so callers can go on
    // using its members.
    template <class Page>
    Page* place(QWidget& window, Page* page)
    {
        window.layout()->addWidget(page);
        QCoreApplication::processEvents();
        return page;
    }
};

// Turns a stage function into a shot in both themes. The lambda keeps its own copy of `stage` and
// makes a new bed on each call, so one staging leaves no signed-in state or moved clock to the
// next. Without `sizes`, the shot has the single size 900 x 760 instead of the two defaults of
// PageShot.
PageShot accountShot(std::function<void(AccountBed&, QWidget& window)> stage, std::vector<QSize> sizes = {QSize(900, 760)})
{
    return {.stage =
                [stage](QWidget& window) {
                    auto bed = std::make_shared<AccountBed>();
                    stage(*bed, window);
                    // The pointer loses its type but keeps its deleter, so letting go of it still
                    // destroys a whole AccountBed.
                    return std::shared_ptr<void>(bed);
                },
            .sizes = std::move(sizes),
            .themes = kBothThemes};
}

const QString demoEmail()
{
    return QString::fromStdString(standin::verifiedDemoAccount().email);
}

const bool landing = addPageShot(kGroup, QStringLiteral("landing"),
                                 accountShot(
                                     [](AccountBed& bed, QWidget& window) {
                                         // The page takes the bed's clock, so the advance below is
                                         // what moves its time.
                                         auto* page = bed.place(window, new GetStartedPage(bed.auth.bloc, {}, bed.clock));
                                         // Two seconds in: the first ending typed out and the illustration at rest.
                                         bed.clock->advance(2s);
                                         // The ticks come after the clock has moved: a tick made
                                         // earlier would still work from the opening moment.
                                         for (auto* slogan : page->findChildren<LandingSlogan*>()) {
                                             slogan->tick();
                                         }
                                         for (auto* picture : page->findChildren<LandingIllustration*>()) {
                                             picture->tick();
                                         }
                                     },
                                     {QSize(900, 700), QSize(1600, 900), QSize(2560, 1440)}));

const bool signInError = addPageShot(
    kGroup, QStringLiteral("signin_error"), accountShot([](AccountBed& bed, QWidget& window) {
        // The refused attempt is awaited on the bloc before the page exists, so the page is built
        // over a bloc that has already answered. Made first, the page could be pictured before the
        // error arrived.
        test::await(bed.auth.bloc->add<AuthSignIn>(demoEmail(), Secret(QStringLiteral("wrong-password"))));
        auto* page = bed.place(window, new SignInPage(bed.auth.bloc, {}));
        QTest::keyClicks(page->emailField()->editor(), demoEmail());
    }, {QSize(900, 760), QSize(2560, 1440)}));

const bool signUpConfirm = addPageShot(kGroup, QStringLiteral("signup_confirm"),
                                       accountShot([](AccountBed& bed, QWidget& window) {
                                           auto* page = bed.place(window, new SignupPage(bed.auth.bloc, {}));
                                           // An address other than the demo account's, and no
                                           // sign-up is sent to the bloc beforehand, so signup()
                                           // leads to the confirming variant of the dialog.
                                           QTest::keyClicks(page->emailField()->editor(), QStringLiteral("ada.lovelace@example.org"));
                                           page->signup();
                                       }, {QSize(900, 760), QSize(2560, 1440)}));

const bool signUpInUse = addPageShot(
    kGroup, QStringLiteral("signup_in_use"), accountShot([](AccountBed& bed, QWidget& window) {
        // The bloc has to know that the address is taken before the page's own signup() runs,
        // because that state decides which variant the dialog shows.
        test::await(bed.auth.bloc->add<AuthSignUp>(demoEmail(), Secret(QStringLiteral("a-password"))));
        if (!bed.auth.bloc->stateAs<AuthAccountExistSuccess>()) {
            throw std::runtime_error("the stand-in did not say the address is in use");
        }
        auto* page = bed.place(window, new SignupPage(bed.auth.bloc, {}));
        QTest::keyClicks(page->emailField()->editor(), demoEmail());
        page->signup();
        // A second check, on the dialog itself: the right bloc state alone does not prove that the
        // dialog took it up.
        if (!page->confirmation()->showsEmailInUse()) {
            throw std::runtime_error("the dialog does not show the address in use");
        }
    }));

const bool signOut = addPageShot(kGroup, QStringLiteral("signout"),
                                 accountShot(
                                     [](AccountBed& bed, QWidget& window) {
                                         // The timer moves by hand and nothing here moves it, so
                                         // the page stays at its first moment however long the
                                         // rendering takes.
                                         bed.place(window, new SignoutPage(bed.auth.bloc, {}, new test::ManualTimer));
                                     },
                                     {QSize(900, 700)}));

// The widget is in the window before confirmSwitch() is called, so the dialog opens over a page
// already laid out.
const bool switchDialog = addPageShot(kGroup, QStringLiteral("switch_dialog"),
                                      accountShot([](AccountBed& bed,
                                                     QWidget& window) { bed.place(window, new ChangeAccount)->confirmSwitch(); },
                                                  {QSize(900, 700)}));

// A toast raised while a dialog is open stands over its barrier, readable.
const bool toastOverDialog = addPageShot(kGroup, QStringLiteral("toast_over_dialog"),
                                         accountShot(
                                             [](AccountBed& bed, QWidget& window) {
                                                 // The dialog must open first: the shot is about a
                                                 // toast that arrives when the barrier is already
                                                 // there.
                                                 bed.place(window, new ChangeAccount)->confirmSwitch();
                                                 vFlushbar(&window, l10n(&window).core().failureGeneric(),
                                                           {.type = FlushBarType::error});
                                             },
                                             {QSize(900, 700), QSize(2560, 1440)}));

} // namespace
} // namespace velmora::gallery
