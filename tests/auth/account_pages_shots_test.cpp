// Pictures of the account pages for a person to look at, under the build's shots/account folder:
// the landing page at 900 and 1600 wide, the sign-in page with its error card, both variants of
// the sign-up dialog, the sign-out page and the switch dialog, in both themes and both languages.

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_fullscreen_loader.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_password_field.h"
#include "features/auth/presentation/pages/get_started_page.h"
#include "features/auth/presentation/pages/sign_in_page.h"
#include "features/auth/presentation/pages/signout_page.h"
#include "features/auth/presentation/pages/signup_page.h"
#include "features/auth/presentation/widgets/change_account.h"
#include "features/auth/presentation/widgets/landing_illustration.h"
#include "features/auth/presentation/widgets/landing_slogan.h"
#include "features/auth/presentation/widgets/signup_confirmation_dialog.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "auth_testbed.h"
#include "fakes/manual_clock.h"
#include "fakes/manual_timer.h"
#include "themed_window.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace std::chrono_literals;

// A theme and language pair that one picture is taken in.
struct Look {
    Brightness brightness;
    QString language;

    // The name goes into the file name, so the looks of one shot do not overwrite each other: dark
    // with "fr" gives "dark_fr".
    QString name() const
    {
        return (brightness == Brightness::dark ? QStringLiteral("dark_") : QStringLiteral("light_")) + language;
    }
};

// Both themes in both languages. Each test below loops over these four, so a look added here adds
// a picture to each shot.
const Look kLooks[] = {{Brightness::light, "en"}, {Brightness::dark, "en"}, {Brightness::light, "fr"},
                       {Brightness::dark, "fr"}};

class AccountPagesShots : public ::testing::Test {
protected:
    // Shows `page` alone in a window of `size` in the look, lets `prepare` open what it needs, and
    // saves the picture once everything settled.
    void shoot(const QString& name, const Look& look, QSize size, const std::function<QWidget*()>& page,
               const std::function<void(QWidget* page)>& prepare = {})
    {
        // The window is local to the call, so each picture starts from a new one. The layout hands
        // the page to the window, which deletes it at the end of the call.
        test::ThemedWindow window(look.brightness, look.language, size);
        window.column->setContentsMargins(0, 0, 0, 0);
        QWidget* shown = page();
        // The page takes the window; the stretch showReady() adds gets nothing.
        window.column->addWidget(shown, 1000);
        // A failed ASSERT here leaves only shoot(), not the calling test, so the remaining looks
        // are still tried.
        ASSERT_TRUE(window.showReady()) << name.toStdString();
        // The size is set again after showing and the events are run, so that `prepare` and the
        // picture work on the final layout.
        window.resize(size);
        QCoreApplication::processEvents();
        // `prepare` may be left out, as the sign-out shot does; an empty std::function tests as
        // false.
        if (prepare) {
            prepare(shown);
        }
        // Overlays opened by `prepare` are brought to their end state first, otherwise the picture
        // could catch a dialog half open.
        for (PresenterOverlay* overlay : PresenterOverlay::openOver(&window)) {
            overlay->settle();
        }
        // Spinners are stopped at 40 percent of their cycle, so the picture does not depend on
        // when it was taken. A cycle of 1000 ms would stand at 400.
        for (VLoader* loader : window.findChildren<VLoader*>()) {
            loader->cycle().pause();
            loader->cycle().setCurrentTime(int(loader->cycle().duration() * 0.4));
        }
        for (VFullscreenLoader* loader : window.findChildren<VFullscreenLoader*>()) {
            loader->cycle().pause();
            loader->cycle().setCurrentTime(int(loader->cycle().duration() * 0.4));
        }
        QCoreApplication::processEvents();
        const QDir out(QStringLiteral(VELMORA_SHOTS_DIR "/account"));
        // mkpath also succeeds when the folder is already there, so repeated runs pass.
        ASSERT_TRUE(QDir().mkpath(out.path()));
        // The landing page at 1600 in dark French becomes "landing_dark_fr_1600.png". The height
        // is not part of the name, so two shots that differ only in height need different names.
        const QString file = out.filePath(QStringLiteral("%1_%2_%3.png").arg(name, look.name()).arg(size.width()));
        EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
    }

    // Each test gets its own testbed, but all pictures within one test share its bloc and the
    // state it was left in.
    test::AuthTestbed bed;
    const standin::DemoAccount& demo = standin::verifiedDemoAccount();
};

TEST_F(AccountPagesShots, LandingAtNarrowAndWideWindows)
{
    for (const Look& look : kLooks) {
        for (int width : {900, 1600}) {
            // Two seconds in: the first ending typed out and the illustration at rest.
            auto clock = std::make_shared<test::ManualClock>();
            shoot(QStringLiteral("landing"), look, QSize(width, width == 900 ? 700 : 900),
                  [&] { return new GetStartedPage(bed.bloc, {}, clock); },
                  [&](QWidget* page) {
                      // The clock moves first and the ticks follow, because tick() is what makes
                      // each widget take up the new time. No real time passes.
                      clock->advance(2s);
                      for (auto* slogan : page->findChildren<LandingSlogan*>()) {
                          slogan->tick();
                      }
                      for (auto* picture : page->findChildren<LandingIllustration*>()) {
                          picture->tick();
                      }
                  });
        }
    }
}

TEST_F(AccountPagesShots, SignInWithItsErrorCard)
{
    // The wrong password is sent once and its answer awaited before any page exists, so all four
    // pages are built over a bloc that already holds the failure.
    test::await(bed.bloc->add<AuthSignIn>(QString::fromStdString(demo.email), Secret(QStringLiteral("wrong-password"))));
    for (const Look& look : kLooks) {
        shoot(QStringLiteral("signin_error"), look, QSize(900, 760), [&] { return new SignInPage(bed.bloc, {}); },
              [&](QWidget* page) {
                  auto* signIn = static_cast<SignInPage*>(page);
                  QTest::keyClicks(signIn->emailField()->editor(), QString::fromStdString(demo.email));
              });
    }
}

TEST_F(AccountPagesShots, SignUpDialogInBothVariants)
{
    for (const Look& look : kLooks) {
        // The address is not the demo person's, and no request has been sent yet, so signup()
        // opens the dialog in its plain variant.
        shoot(QStringLiteral("signup_confirm"), look, QSize(900, 760), [&] { return new SignupPage(bed.bloc, {}); },
              [](QWidget* page) {
                  auto* signup = static_cast<SignupPage*>(page);
                  QTest::keyClicks(signup->emailField()->editor(), QStringLiteral("ada.lovelace@example.org"));
                  signup->signup();
              });
    }
    // Signing up with the demo address leaves the bloc knowing that it is taken. The dialogs below
    // then open in their in-use variant without asking again.
    test::await(bed.bloc->add<AuthSignUp>(QString::fromStdString(demo.email), Secret(QStringLiteral("a-password"))));
    ASSERT_NE(bed.bloc->stateAs<AuthAccountExistSuccess>(), nullptr);
    for (const Look& look : kLooks) {
        shoot(QStringLiteral("signup_in_use"), look, QSize(900, 760), [&] { return new SignupPage(bed.bloc, {}); },
              [&](QWidget* page) {
                  auto* signup = static_cast<SignupPage*>(page);
                  QTest::keyClicks(signup->emailField()->editor(), QString::fromStdString(demo.email));
                  signup->signup();
                  // Without this check a dialog in the wrong variant would still be saved under
                  // the in-use name.
                  EXPECT_TRUE(signup->confirmation()->showsEmailInUse());
              });
    }
}

TEST_F(AccountPagesShots, SignOutPageAndSwitchDialog)
{
    for (const Look& look : kLooks) {
        // The manual timer is not fired here, so the page stays in its waiting state while the
        // picture is taken.
        shoot(QStringLiteral("signout"), look, QSize(900, 700),
              [&] { return new SignoutPage(bed.bloc, {}, new test::ManualTimer); });
        // ChangeAccount is only a line of text, so it stands in for the page here, and
        // confirmSwitch() opens the dialog over the window.
        shoot(QStringLiteral("switch_dialog"), look, QSize(900, 700), [] { return new ChangeAccount; },
              [](QWidget* line) { static_cast<ChangeAccount*>(line)->confirmSwitch(); });
    }
}

} // namespace
} // namespace velmora
