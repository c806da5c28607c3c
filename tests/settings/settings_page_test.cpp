// The settings tab in the running application: its entries, the language and theme sheets, and
// where each entry leads, clicked and typed at as a person would.

#include "core/common/layout/v_layout.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/providers/notification_provider.h"
#include "core/common/providers/preferences.h"
#include "core/common/providers/theme_provider.h"
#include "core/data/box_names.h"
#include "core/data/box_store.h"
#include "core/route/route_arguments.h"
#include "core/theme/theme_controller.h"
#include "features/settings/presentation/pages/change_password_page.h"
#include "features/settings/presentation/pages/settings_page.h"
#include "features/settings/presentation/widgets/settings_choice_row.h"
#include "features/settings/presentation/widgets/settings_sheet.h"
#include "features/settings/presentation/widgets/settings_tile.h"
#include "l10n/app_localizations.h"

#include "async.h"
#include "running_app.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::await;

// KEY=value lines handed to the application when the fixture builds it.
// HelpAndLegalEntriesOpenWhatIsConfigured checks where they lead and later empties the same three
// keys.
const QByteArray kLinks = "VELMORA_TERMS_OF_SERVICE=https://velmora.test/terms\n"
                          "VELMORA_PRIVACY_POLICY=https://velmora.test/privacy\n"
                          "VELMORA_SUPPORT_CHANNEL_UUID=5f0c3a1e-support\n";

// Gives each test its own signed-in application with the settings page open. Tests find tiles by
// object name, click them and read the outcome from the router, the providers or the sheet on
// show.
class SettingsTab : public ::testing::Test {
protected:
    // A failed ASSERT here makes googletest skip the test body, so the tests can use page without
    // checking it.
    void SetUp() override
    {
        ASSERT_TRUE(app.signIn());
        page = app.open<SettingsPage>(QStringLiteral("/settings"));
        ASSERT_NE(page, nullptr);
    }

    // Searches all descendants of page and gives nullptr when nothing matches. Object names are
    // not translated, so the same name still finds its tile after the switch to French.
    SettingsTile* tile(const char* name) const { return page->findChild<SettingsTile*>(QString::fromLatin1(name)); }

    // The ASSERT leaves only this helper; the calling test goes on with its next line. Without a
    // position, mouseClick hits the middle of the widget.
    void click(QWidget* widget) const
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    SettingsSheet* openSheet() { return app.presented<SettingsSheet>(); }

    bool sheetClosed() { return app.nothingPresented(); }

    // Puts the choices and the marked one into a single comparable list: a current row "Off"
    // becomes "Off ✓", the others keep their plain text.
    static QStringList labels(const SettingsSheet& sheet)
    {
        QStringList texts;
        for (const SettingsChoiceRow* row : sheet.rows()) {
            texts << row->text() + (row->isCurrent() ? QStringLiteral(" ✓") : QString());
        }
        return texts;
    }

    QString path() { return app.router().state().path; }

    test::RunningApp app{kLinks};
    SettingsPage* page = nullptr;
};

// name is the object name that tile() looks up; title and subtitle are the English texts expected
// on it.
struct EntryCase {
    const char* name;
    const char* title;
    const char* subtitle;
};

TEST_F(SettingsTab, ShowsEveryEntryForAnEmailAccount)
{
    // The order counts, as the loop compares positions. For language and darkMode the subtitle is
    // the current value, so it depends on the settings the application starts with.
    const EntryCase entries[] = {
        {"editProfile", "Edit Profile", "Update your profile information and preferences"},
        {"changePassword", "Change Password", "Update your password for better security"},
        {"usageCredits", "Usage & Credits", "View your points, usage, and transaction history"},
        {"language", "Language", "English"},
        {"darkMode", "Dark Mode", "On"},
        {"helpCenter", "Help Center", "Get help and find answers to your questions"},
        {"privacyPolicy", "Privacy Policy", "Read about how we handle your data"},
        {"termsOfService", "Terms of Service", "View our terms and conditions"},
        {"signOut", "Sign Out", "Log out of your account"},
    };
    // Below zero, so that a first tile at y = 0 passes the strict comparison.
    int previousTop = -1;
    for (const EntryCase& entry : entries) {
        SettingsTile* shown = tile(entry.name);
        ASSERT_NE(shown, nullptr) << entry.name;
        EXPECT_TRUE(shown->isVisible()) << entry.name;
        EXPECT_EQ(shown->title(), entry.title);
        EXPECT_EQ(shown->subtitle(), entry.subtitle);
        // Measured from page, so tiles can be compared whatever their direct parent is. After a
        // top of 40, one of 110 passes and another 40 fails.
        const int top = shown->mapTo(page, QPoint(0, 0)).y();
        EXPECT_GT(top, previousTop) << entry.name << " comes after the entry before it";
        previousTop = top;
    }
    QStringList sections;
    for (const auto* header : page->findChildren<QLabel*>()) {
        // Section headers share their parent with the tiles. Labels that sit inside a tile have a
        // different parent and are left out.
        if (header->parentWidget() == tile("editProfile")->parentWidget()) {
            sections << header->text();
        }
    }
    EXPECT_EQ(sections, QStringList({"Account Settings", "Dashboard", "Language", "Looks and Feel", "Support",
                                     "About Velmora"}));
    EXPECT_FALSE(page->findChild<VLayout*>()->appBar()) << "the home frame shows the title on a desktop window";
}

TEST_F(SettingsTab, AGoogleAccountHasNoPasswordEntry)
{
    ASSERT_TRUE(app.users().stateAs<AppUserSignedIn>());
    User google = app.users().stateAs<AppUserSignedIn>()->user;
    // This changes a copy; the page reacts once updateUser() hands it to the holder. The reset
    // below must bring the entry back on the same page, without opening it again.
    google.oauthUid = QStringLiteral("google-oauth-uid-1");
    app.users().updateUser(google);
    EXPECT_FALSE(tile("changePassword")->isVisible());
    EXPECT_TRUE(tile("editProfile")->isVisible());

    google.oauthUid.reset();
    app.users().updateUser(google);
    EXPECT_TRUE(tile("changePassword")->isVisible());
}

TEST_F(SettingsTab, EntriesLeadToTheirPages)
{
    click(tile("usageCredits"));
    EXPECT_TRUE(app.waitFor([&] { return path() == u"/chat-usage"; }));
    app.router().pop();
    // The way back is waited for, since the next click needs the settings on show again.
    ASSERT_TRUE(app.waitFor([&] { return path() == u"/settings"; }));

    click(tile("editProfile"));
    EXPECT_TRUE(app.waitFor([&] { return path() == u"/edit-profile"; }));
    app.router().pop();
    ASSERT_TRUE(app.waitFor([&] { return path() == u"/settings"; }));

    // With the keyboard: the entry takes the focus and Enter opens it.
    tile("changePassword")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tile("changePassword"), Qt::Key_Return);
    EXPECT_NE(app.shownPage<ChangePasswordPage>(), nullptr);
    // The new page lies on top of the settings, so both locations are listed.
    EXPECT_EQ(app.router().locations(), QStringList({"/settings", "/change-password"}));
}

TEST_F(SettingsTab, HelpAndLegalEntriesOpenWhatIsConfigured)
{
    click(tile("privacyPolicy"));
    click(tile("termsOfService"));
    // The launcher keeps the addresses in the order of the clicks: privacy first, then terms.
    EXPECT_EQ(app.environment.urlLauncher->opened,
              QList<QUrl>({QUrl(QStringLiteral("https://velmora.test/privacy")), QUrl(QStringLiteral("https://velmora.test/terms"))}));

    click(tile("helpCenter"));
    ASSERT_TRUE(app.waitFor([&] { return path() == u"/chat-room"; }));
    EXPECT_EQ(ChatRoomArguments::read(app.router().state()).uuid, "5f0c3a1e-support");
    app.router().pop();
    ASSERT_TRUE(app.waitFor([&] { return path() == u"/settings"; }));

    // Unset, the entries do nothing.
    app.reconfigure("VELMORA_TERMS_OF_SERVICE=\nVELMORA_PRIVACY_POLICY=\nVELMORA_SUPPORT_CHANNEL_UUID=\n");
    click(tile("privacyPolicy"));
    click(tile("termsOfService"));
    click(tile("helpCenter"));
    // That nothing happens cannot be waited for, so pending events are run to let an unwanted
    // navigation show itself.
    QCoreApplication::processEvents();
    // Still the two links from the first half; a third would mean that an unset entry had opened
    // something.
    EXPECT_EQ(app.environment.urlLauncher->opened.size(), 2);
    EXPECT_EQ(app.router().locations(), QStringList({"/settings"}));
}

TEST_F(SettingsTab, SignOutGoesToTheSignOutPage)
{
    click(tile("signOut"));
    EXPECT_TRUE(app.waitFor([&] { return path() == u"/signout"; }));
    // The only location left: the sign-out page takes the place of the settings, with nothing
    // below it to go back to.
    EXPECT_EQ(app.router().locations(), QStringList({"/signout"}));
}

TEST_F(SettingsTab, TheThemeSheetMarksTheModeAndSetsTheChosenOne)
{
    ThemeProvider& theme = app.app->themeProvider();
    // Starts from a known mode, so that "Off" carries the tick and choosing "On" is a real change.
    theme.setThemeMode(ThemeMode::Light);
    EXPECT_EQ(tile("darkMode")->subtitle(), "Off");

    click(tile("darkMode"));
    SettingsSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("sheetTitle"))->text(), "Dark Mode");
    EXPECT_EQ(labels(*sheet), QStringList({"System default", "Off ✓", "On"}));

    // Rows follow the list above: index 2 is "On" and sets Dark, index 0 further down is "System
    // default" and sets System.
    click(sheet->rows().at(2));
    EXPECT_TRUE(sheetClosed());
    EXPECT_EQ(theme.themeMode(), ThemeMode::Dark);
    EXPECT_EQ(tile("darkMode")->subtitle(), "On");

    click(tile("darkMode"));
    // The first sheet has been closed, so its pointer must not be used again. The new sheet has to
    // mark the row chosen in the old one.
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(labels(*sheet), QStringList({"System default", "Off", "On ✓"}));
    click(sheet->rows().at(0));
    EXPECT_TRUE(sheetClosed());
    EXPECT_EQ(theme.themeMode(), ThemeMode::System);
    EXPECT_EQ(tile("darkMode")->subtitle(), "System default");
}

// French chosen in English: the interface switches and the choice is saved, the server is told,
// the feature caches are emptied, and the person stays signed in.
TEST_F(SettingsTab, ChoosingFrenchSwitchesSavesTellsTheServerAndEmptiesTheCaches)
{
    // The chat box is given an entry first, or its emptying could not be seen.
    const auto chat = app.environment.locator.get<BoxStore>()->openedBox(BoxNames::chat);
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(await(chat->set(QStringLiteral("chat_channels"), Json::array({1, 2}))));
    int signedInStates = 0;
    QObject counter;
    // Counts the signed-in states the holder tells. The second half needs the number, because
    // choosing French again leaves the same language in the user.
    app.users().listen(&counter, [&](const AppUserCubit::StatePtr& state) {
        signedInStates += dynamic_cast<const AppUserSignedIn*>(state.get()) ? 1 : 0;
    });

    click(tile("language"));
    SettingsSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(labels(*sheet), QStringList({"English ✓", "French"}));
    click(sheet->rows().at(1));

    EXPECT_TRUE(sheetClosed());
    // The interface goes by "fr", the user on the server by "fr_FR". Interface and saved choice
    // are read as soon as the sheet is closed, while the server's answer and the emptied cache are
    // waited for.
    EXPECT_EQ(AppLocalizations::of(page).localeName(), "fr");
    EXPECT_EQ(tile("language")->title(), "Langue");
    EXPECT_EQ(tile("language")->subtitle(), "Français");
    EXPECT_EQ(tile("signOut")->title(), "Se déconnecter");
    EXPECT_EQ(Preferences::open()->text(preference_keys::appLocale).value(), "fr");
    EXPECT_TRUE(app.waitFor([&] {
        // Fetched anew on every try, since the holder may have changed its state in between; null
        // just means another try.
        const auto* signedIn = app.users().stateAs<AppUserSignedIn>();
        return signedIn && signedIn->user.userContext.lang == u"fr_FR";
    })) << "the server learnt the language and renewed the session";
    // The arrow reaches through the result of the read to the optional value inside, so the wait
    // ends once the key is gone.
    EXPECT_TRUE(app.waitFor([&] { return await(chat->get(QStringLiteral("chat_channels")))->has_value() == false; }));
    EXPECT_TRUE(app.users().stateAs<AppUserSignedIn>());
    EXPECT_EQ(path(), "/settings");

    // The language already shown: the update and the emptying again, the interface as it is.
    ASSERT_TRUE(await(chat->set(QStringLiteral("chat_channels"), Json::array({3}))));
    // Taken after the first update has come through. From here on only a higher count can prove a
    // second one.
    const int before = signedInStates;
    click(tile("language"));
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // The names of the languages are translated too, so the same two rows now read in French.
    EXPECT_EQ(labels(*sheet), QStringList({"Anglais", "Français ✓"}));
    click(sheet->rows().at(1));
    EXPECT_TRUE(sheetClosed());
    EXPECT_TRUE(app.waitFor([&] { return signedInStates > before; }));
    EXPECT_TRUE(app.waitFor([&] { return await(chat->get(QStringLiteral("chat_channels")))->has_value() == false; }));
    EXPECT_EQ(AppLocalizations::of(page).localeName(), "fr");
}

// A permission taken back in the system settings turns the preference off once the tab is shown.
TEST(SettingsTabNotifications, TheTabFollowsThePermissionOfTheSystem)
{
    test::RunningApp app;
    ASSERT_TRUE(app.signIn());
    NotificationProvider& notifications = app.app->notificationProvider();
    // Waits until the permission has been answered once, so that the preference is on before the
    // system's status changes.
    ASSERT_TRUE(app.waitFor([&] { return app.environment.notificationPermission->answers > 0; }));
    ASSERT_TRUE(notifications.isEnabled());

    app.environment.notificationPermission->status = NotificationPermissionStatus::Denied;
    // The status above is a plain field, so the application learns of the change only by asking. A
    // count above this one shows that it asked after this point.
    const int asked = app.environment.notificationPermission->statusQueries;
    ASSERT_NE(app.open<SettingsPage>(QStringLiteral("/settings")), nullptr);

    EXPECT_TRUE(app.waitFor([&] { return !notifications.isEnabled(); }));
    EXPECT_GT(app.environment.notificationPermission->statusQueries, asked);
}

// Wide and narrow windows: nothing cut at the smallest window, nothing stretched on the widest.
TEST(SettingsTabWidths, KeepsAReadingWidth)
{
    // The window size is given at construction, so each width needs a new application. Both exceed
    // 720, so a tile as wide as the window would fail at either.
    for (const int width : {900, 2560}) {
        test::RunningApp app({}, QSize(width, 900));
        ASSERT_TRUE(app.signIn());
        auto* page = app.open<SettingsPage>(QStringLiteral("/settings"));
        ASSERT_NE(page, nullptr);
        // Lets pending layout work finish before sizes are measured.
        QCoreApplication::processEvents();
        for (auto* tile : page->findChildren<SettingsTile*>()) {
            EXPECT_LE(tile->width(), 720) << "stretched at " << width;
            // heightForWidth tells how much height the content needs at the tile's present width;
            // a lower tile would cut wrapped text.
            EXPECT_GE(tile->height(), tile->heightForWidth(tile->width())) << "cut at " << width;
        }
    }
}

} // namespace
} // namespace velmora
