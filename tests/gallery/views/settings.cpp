// The settings: the tab (the desktop variant, as the home frame shows it), its language and theme
// sheets, and the change-password page with its field errors.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/common/providers/language_provider.h"
#include "core/common/providers/notification_provider.h"
#include "core/common/providers/preferences.h"
#include "core/common/providers/theme_provider.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/config/app_config.h"
#include "core/data/box_store.h"
#include "core/l10n/core_texts.h"
#include "features/settings/l10n/settings_texts.h"
#include "features/settings/presentation/bloc/settings_bloc.h"
#include "features/settings/presentation/pages/change_password_page.h"
#include "features/settings/presentation/pages/settings_page.h"
#include "features/settings/presentation/widgets/set_theme_mode_modal.h"
#include "features/settings/presentation/widgets/settings_sheet.h"
#include "l10n/app_localizations.h"

#include "fakes/fake_notification_permission.h"

#include <QLineEdit>
#include <QTemporaryDir>

namespace velmora::gallery {
namespace {

// What the settings screens are made with: holders that are never asked anything, a configuration
// and the window's providers over a preferences file of the gallery's own.
struct SettingsBed {
    // Declared first and so destroyed last, after the holders whose files lie in it. The directory
    // is removed along with this member.
    QTemporaryDir folder;
    // Shared between the bed, the bloc and the settings page, so that all see the same user.
    std::shared_ptr<AppUserCubit> users;
    std::shared_ptr<SettingsBloc> settings;
    std::shared_ptr<AppConfig> config = std::make_shared<AppConfig>();
    // The providers are pointers so that they can be made in the constructor's body, once the
    // preferences file is chosen; plain members would be built before it.
    std::unique_ptr<ThemeProvider> theme;
    std::unique_ptr<LanguageProvider> language;
    std::unique_ptr<NotificationProvider> notifications;

    SettingsBed()
    {
        // Comes before any provider is made, so that they work on this file and not on the
        // preferences of whoever runs the gallery.
        Preferences::useFile(folder.filePath(QStringLiteral("preferences.ini")));
        users = std::make_shared<AppUserCubit>(std::make_shared<BoxStore>(folder.path()));
        // Only the users are given; the other dependencies keep their default values, which
        // suffices while no picture carries an action through.
        settings = std::make_shared<SettingsBloc>(SettingsBloc::Dependencies{.users = users});
        config->load({{QString::fromLatin1(config_keys::kPrivacyPolicy), QStringLiteral("https://velmora.test/privacy")}},
                     folder.path());
        theme = std::make_unique<ThemeProvider>();
        language = std::make_unique<LanguageProvider>();
        // A fake stands in for the system's permission, so no picture depends on the machine or
        // raises a prompt.
        notifications = std::make_unique<NotificationProvider>(std::make_shared<test::FakeNotificationPermission>());
    }

    // The window's providers, the theme mode matching the picture's brightness.
    void provide(const Context& c)
    {
        // Set again for each picture because the bed is shared: after a dark French one, a light
        // English one would otherwise keep both choices.
        theme->setThemeMode(c.brightness == Brightness::dark ? ThemeMode::Dark : ThemeMode::Light);
        language->changeLanguage(c.texts.localeName());
        // The window gets plain pointers and the bed stays the owner, so the bed has to outlive
        // each window it is provided to.
        ThemeProvider::provide(c.parent, theme.get());
        LanguageProvider::provide(c.parent, language.get());
        NotificationProvider::provide(c.parent, notifications.get());
    }
};

SettingsBed& bed()
{
    // Built at the first call, from inside a view, and not while the constants below are
    // initialised, when the application object may not exist yet. One instance then serves all
    // three views.
    static SettingsBed made;
    return made;
}

const bool tab = add(QStringLiteral("settings_tab"), [](const Context& c) -> QWidget* {
    bed().provide(c);
    auto* page = new SettingsPage({.settings = bed().settings, .users = bed().users, .config = bed().config}, c.parent);
    page->setMinimumHeight(900);
    return page;
});

const bool sheets = add(QStringLiteral("settings_sheets"), [](const Context& c) -> QWidget* {
    bed().provide(c);
    auto* sheet = new Sheet(c.parent);
    // Exactly one of the two languages is marked as current, the one the picture itself is written
    // in.
    const bool french = c.texts.localeName() == u"fr";
    auto* language = new SettingsSheet(c.texts.settings().settingsSelectLanguage(),
                                       {{.label = c.texts.core().languageEnglish(), .current = !french},
                                        {.label = c.texts.core().languageFrench(), .current = french}});
    // Works on the very provider that provide() has just set, so the mode it shows as chosen
    // matches the brightness of the picture.
    auto* theme = new SetThemeModeModal(*bed().theme, c.texts);
    sheet->section(QStringLiteral("Language sheet · SetThemeModeModal"), row({language, theme}, false, 32));
    return sheet;
});

const bool changePassword = add(QStringLiteral("change_password"), [](const Context& c) -> QWidget* {
    bed().provide(c);
    auto* page = new ChangePasswordPage(bed().settings, nullptr, c.parent);
    page->setMinimumHeight(480);
    // Filling in waits until the page is shown. The lambda keeps a bare pointer, so the page must
    // still be alive when the list is run.
    c.whenShown.push_back([page] {
        const auto fields = page->findChildren<VTextFormField*>();
        // Given to the fields in the order findChildren returns them. The last two differ by "-1",
        // so a check that they are equal fails.
        const QStringList typed{QStringLiteral("abc"), QStringLiteral("A-new-pass-1"), QStringLiteral("A-new-pass")};
        // Bounded by both lists, so a page with more or fewer fields than texts is not read past
        // its end.
        for (int i = 0; i < fields.size() && i < typed.size(); ++i) {
            fields[i]->setText(typed[i]);
        }
        // Clicked after the texts are in, since saving is what brings out the field errors. The
        // button is found by its object name, which has to remain "save" in the page.
        page->findChild<VTextButton*>(QStringLiteral("save"))->click();
    });
    return page;
});

} // namespace
} // namespace velmora::gallery
