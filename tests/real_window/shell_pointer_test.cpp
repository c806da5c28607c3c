// The signed-in shell in a real window on an X display, driven by a real pointer and keyboard: the
// enter and leave events that follow the pointer, which offscreen tests never send, reach every
// rail item, drawer row and sheet while pages are made and destroyed under it; the back gestures
// arrive as the X server sends them.

#include "core/common/layout/v_desktop_sidenav.h"
#include "core/common/layout/v_layout.h"
#include "core/common/layout/v_sidenav.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/providers/theme_provider.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_notification_bell.h"
#include "core/common/widgets/v_password_field.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/common/widgets/v_user_avatar.h"
#include "core/route/navigator.h"
#include "core/route/router_state.h"
#include "features/auth/presentation/pages/sign_in_page.h"
#include "features/home/presentation/pages/home_content.h"
#include "features/home/presentation/pages/home_page.h"
#include "features/settings/presentation/pages/settings_page.h"
#include "features/settings/presentation/widgets/settings_choice_row.h"
#include "features/settings/presentation/widgets/settings_sheet.h"
#include "features/settings/presentation/widgets/settings_tile.h"
#include "l10n/app_localizations.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "running_app.h"
#include "x11_input.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

constexpr QSize kWide(1600, 1000);
constexpr QSize kNarrow(700, 900);

class RealWindow : public ::testing::Test {
protected:
    explicit RealWindow(QSize size = kWide) : app({}, size) {}

    void SetUp() override
    {
        app.window.activateWindow();
        ASSERT_TRUE(app.waitFor([&] { return QApplication::activeWindow() == &app.window; }))
            << "the window takes the keyboard";
    }

    QString path() { return app.router().state().path; }

    // Moves the pointer onto the middle of the widget, as a person would, and waits until the
    // application has seen it arrive: whatever is drawn on top there (the widget, or a tap area over
    // it) has had its enter event.
    void pointAt(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << widget->metaObject()->className();
        const QPoint target = widget->mapToGlobal(widget->rect().center());
        // From a step away: a pointer already resting on the target would make no motion, and so no
        // enter event for a widget made under it since.
        input.moveTo(target + QPoint(3, 3));
        input.moveTo(target);
        ASSERT_TRUE(app.waitFor([&] {
            const QWidget* top = QApplication::widgetAt(target);
            return top && top->underMouse();
        })) << "the pointer reaches " << widget->metaObject()->className() << "; under it: "
            << (QApplication::widgetAt(target) ? QApplication::widgetAt(target)->metaObject()->className() : "nothing");
    }

    void clickOn(QWidget* widget)
    {
        pointAt(widget);
        if (!HasFatalFailure()) {
            input.click();
        }
    }

    // Transitions end and layouts settle, so the next pointer move lands on what is drawn.
    void settle()
    {
        for (Navigator* navigator : app.window.findChildren<Navigator*>()) {
            navigator->finishTransition();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }

    // Signs the demo person in from the landing page with the pointer and the keyboard.
    void signInByHand()
    {
        const auto& demo = standin::verifiedDemoAccount();
        clickOn(app.window.findChild<QWidget*>(QStringLiteral("continueWithEmail")));
        SignInPage* page = app.shownPage<SignInPage>();
        ASSERT_NE(page, nullptr);
        clickOn(page->emailField()->editor());
        input.type(QString::fromStdString(demo.email));
        clickOn(page->passwordField()->editor());
        input.type(QString::fromStdString(demo.password));
        ASSERT_TRUE(app.waitFor([&] { return page->signInButton()->isEnabled(); }));
        input.key(Qt::Key_Return);
        ASSERT_TRUE(app.waitUntilHomeSettled());
        settle();
    }

    // The one shown: pages beneath the top one stay alive, hidden.
    template <class T>
    T* shown()
    {
        for (T* each : app.window.findChildren<T*>()) {
            if (each->isVisible()) {
                return each;
            }
        }
        return nullptr;
    }

    VDesktopSidenav* rail() { return shown<VDesktopSidenav>(); }

    HomePage* home() { return shown<HomePage>(); }

    SettingsSheet* openSheet() { return app.presented<SettingsSheet>(); }

    bool sheetClosed() { return app.nothingPresented(); }

    test::RunningApp app;
    test::X11Input input;
};

class RealNarrowWindow : public RealWindow {
protected:
    RealNarrowWindow() : RealWindow(kNarrow) {}
};

// Each tab rebuilds the rail under the pointer: the item the pointer rests on is destroyed while it
// has the pointer, and the leave event it gets then must not reach items already gone.
TEST_F(RealWindow, EveryRailTabTakesTenRoundsOfClicksWithThePointerOverIt)
{
    ASSERT_NO_FATAL_FAILURE(signInByHand());
    ASSERT_NE(rail(), nullptr);
    const auto tabs = VDesktopSidenav::navigationItems(rail());
    for (int round = 0; round < 10; ++round) {
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            ASSERT_NO_FATAL_FAILURE(clickOn(rail()->buttons().at(i)));
            ASSERT_TRUE(app.waitFor([&] { return path() == tabs[i].path; }))
                << "round " << round << ": " << tabs[i].path.toStdString();
            settle();
        }
    }
}

// The footer's pages, one after the other, and back to the first tab from each.
TEST_F(RealWindow, EveryRailFooterItemOpensItsPageAndHomeTakesThePersonBack)
{
    ASSERT_NO_FATAL_FAILURE(signInByHand());
    const auto footer = VDesktopSidenav::footerItems(rail());
    const std::size_t tabs = VDesktopSidenav::navigationItems(rail()).size();
    for (std::size_t i = 0; i < footer.size(); ++i) {
        if (footer[i].isAction) {
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(clickOn(rail()->buttons().at(tabs + i)));
        ASSERT_TRUE(app.waitFor([&] { return path() == footer[i].path; })) << footer[i].path.toStdString();
        settle();
        if (!rail()) {
            // A pushed page covers the shell: the person comes back with Escape.
            input.key(Qt::Key_Escape);
            ASSERT_TRUE(app.waitFor([&] { return rail() != nullptr; })) << footer[i].path.toStdString();
            settle();
        }
        ASSERT_NO_FATAL_FAILURE(clickOn(rail()->buttons().at(0)));
        ASSERT_TRUE(app.waitFor([&] { return path() == u"/home"; }));
        settle();
    }
}

// The settings' sheets with the pointer: the theme and the language change and come back, then the
// person signs out from the rail.
TEST_F(RealWindow, ThemeAndLanguageSheetsThenSignOut)
{
    ASSERT_NO_FATAL_FAILURE(signInByHand());
    const auto footer = VDesktopSidenav::footerItems(rail());
    const std::size_t tabs = VDesktopSidenav::navigationItems(rail()).size();
    const auto footerButton = [&](const QString& to) {
        for (std::size_t i = 0; i < footer.size(); ++i) {
            if (footer[i].path == to) {
                return rail()->buttons().at(tabs + i);
            }
        }
        return static_cast<QAbstractButton*>(nullptr);
    };
    ASSERT_NO_FATAL_FAILURE(clickOn(footerButton(QStringLiteral("/settings"))));
    SettingsPage* settings = app.shownPage<SettingsPage>();
    ASSERT_NE(settings, nullptr);
    const auto tile = [&](const char* name) { return settings->findChild<SettingsTile*>(QString::fromLatin1(name)); };
    ThemeProvider& theme = app.app->themeProvider();

    for (const ThemeMode mode : {ThemeMode::Dark, ThemeMode::Light}) {
        ASSERT_NO_FATAL_FAILURE(clickOn(tile("darkMode")));
        SettingsSheet* sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_NO_FATAL_FAILURE(clickOn(sheet->rows().at(mode == ThemeMode::Dark ? 2 : 1)));
        ASSERT_TRUE(sheetClosed());
        EXPECT_EQ(theme.themeMode(), mode);
    }
    // A sheet closes with Escape too, changing nothing.
    ASSERT_NO_FATAL_FAILURE(clickOn(tile("darkMode")));
    ASSERT_NE(openSheet(), nullptr);
    input.key(Qt::Key_Escape);
    ASSERT_TRUE(sheetClosed());
    EXPECT_EQ(theme.themeMode(), ThemeMode::Light);

    for (const char* language : {"fr", "en"}) {
        ASSERT_NO_FATAL_FAILURE(clickOn(tile("language")));
        SettingsSheet* sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_NO_FATAL_FAILURE(clickOn(sheet->rows().at(QLatin1String(language) == u"fr" ? 1 : 0)));
        ASSERT_TRUE(sheetClosed());
        ASSERT_TRUE(app.waitFor([&] { return AppLocalizations::of(settings).localeName() == QLatin1String(language); }));
        settle();
    }
    EXPECT_EQ(tile("signOut")->title(), "Sign Out");

    ASSERT_NO_FATAL_FAILURE(clickOn(footerButton(QStringLiteral("/signout"))));
    ASSERT_TRUE(app.waitFor([&] { return path() == u"/"; })) << "signed out, the landing page";
}

// The bell's page and the assistant's page, opened with the pointer, go back home by Escape,
// Alt+Left and the mouse's back button (X button 8) as the X server delivers them, with the keyboard
// focus wherever the click left it.
TEST_F(RealWindow, TheBellsAndTheAssistantsPagesGoBackByRealKeysAndTheBackButton)
{
    ASSERT_NO_FATAL_FAILURE(signInByHand());
    enum class Gesture { escape, altLeft, backButton };
    const auto goBack = [&](Gesture gesture) {
        settle();
        if (gesture == Gesture::escape) {
            input.key(Qt::Key_Escape);
        } else if (gesture == Gesture::altLeft) {
            input.key(Qt::Key_Left, Qt::AltModifier);
        } else {
            pointAt(app.router().topPage());
            input.click(Qt::BackButton);
        }
    };
    for (const Gesture gesture : {Gesture::escape, Gesture::altLeft, Gesture::backButton}) {
        SCOPED_TRACE(int(gesture));
        ASSERT_NO_FATAL_FAILURE(clickOn(home()->bell()));
        ASSERT_TRUE(app.waitFor([&] { return path() == u"/notifications"; }));
        ASSERT_NO_FATAL_FAILURE(goBack(gesture));
        ASSERT_TRUE(app.waitFor([&] { return app.router().locations() == QStringList{"/home"}; }));
        settle();

        ASSERT_NO_FATAL_FAILURE(clickOn(shown<HomeContent>()->askEntry()));
        ASSERT_TRUE(app.waitFor([&] { return path() == u"/chat-room"; }));
        ASSERT_NO_FATAL_FAILURE(goBack(gesture));
        ASSERT_TRUE(app.waitFor([&] { return app.router().locations() == QStringList{"/home"}; }));
        settle();
    }
}

// Narrow windows: the avatar opens the drawer, each row leads to its page once the drawer closed.
TEST_F(RealNarrowWindow, EveryDrawerRowReachesItsPageWithRealClicks)
{
    ASSERT_NO_FATAL_FAILURE(signInByHand());
    // The drawer names its rows as the rail does; it has no row for the first tab.
    std::vector<VDesktopSidenav::Item> rows = VDesktopSidenav::navigationItems(&app.window);
    rows.erase(rows.begin());
    for (VDesktopSidenav::Item& item : VDesktopSidenav::footerItems(&app.window)) {
        if (!item.isAction) {
            rows.push_back(std::move(item));
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!home() || path() != u"/home") {
            app.router().go(QStringLiteral("/home"));
            ASSERT_TRUE(app.waitFor([&] { return home() && path() == u"/home"; }));
            settle();
        }
        ASSERT_NO_FATAL_FAILURE(clickOn(home()->avatar()));
        VSidenav* drawer = nullptr;
        ASSERT_TRUE(app.waitFor([&] { return (drawer = shown<VSidenav>()) != nullptr; }));
        PresenterOverlay::of(drawer)->settle();
        VTapArea* row = nullptr;
        for (VTapArea* each : drawer->findChildren<VTapArea*>()) {
            if (each->accessibleName() == rows[i].label) {
                row = each;
            }
        }
        ASSERT_NE(row, nullptr) << rows[i].label.toStdString();
        ASSERT_NO_FATAL_FAILURE(clickOn(row));
        ASSERT_TRUE(app.waitFor([&] { return path() == rows[i].path; })) << rows[i].path.toStdString();
        settle();
    }
}

} // namespace
} // namespace velmora
