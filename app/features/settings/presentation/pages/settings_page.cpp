/*
 * Builds the settings list and keeps its texts in step with the language, theme, notifications and
 * signed-in user. The constructor makes the rows and their sections once, puts them in a scrolling
 * body and wraps that in a frame, which is rebuilt when the window changes between desktop and
 * non-desktop. Every change ends in one refresh that rewrites all the texts from current state, so
 * no row is updated alone. Presses either push a route, open a configured address or raise a
 * bottom sheet. The window's providers are connected on the first show, not in the constructor.
 */
#include "features/settings/presentation/pages/settings_page.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/common/entity/language.h"
#include "core/common/layout/v_layout.h"
#include "core/common/modals/adaptive_sheet.h"
#include "core/common/providers/language_provider.h"
#include "core/common/providers/notification_provider.h"
#include "core/common/providers/theme_provider.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_label.h"
#include "core/config/app_config.h"
#include "core/l10n/core_texts.h"
#include "core/responsive/device_type.h"
#include "core/responsive/responsive_scroll.h"
#include "core/responsive/window_size_watcher.h"
#include "core/route/app_router.h"
#include "core/route/route_extra.h"
#include "core/theme/tokens.h"
#include "core/utils/launch_url.h"
#include "features/settings/l10n/settings_texts.h"
#include "features/settings/presentation/bloc/settings_bloc.h"
#include "features/settings/presentation/widgets/page_frame.h"
#include "features/settings/presentation/widgets/set_theme_mode_modal.h"
#include "features/settings/presentation/widgets/settings_sheet.h"
#include "features/settings/presentation/widgets/settings_tile.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kSidePadding = 10;

// The two languages the settings offer, named in the interface's language.
std::vector<Language> offeredLanguages(const AppLocalizations& texts)
{
    // Each code is language, underscore, country. The part before the underscore is what gets
    // compared with the interface locale and given to the language provider, while the whole code
    // goes to the server, so a new entry must keep this form.
    return {{.id = 1, .name = texts.core().languageEnglish(), .code = QStringLiteral("en_US")},
            {.id = 2, .name = texts.core().languageFrench(), .code = QStringLiteral("fr_FR")}};
}

} // namespace

// The order matters: rows first, then the body that holds them, then the frame around the body,
// and the subscriptions last. The subscriptions call refresh, which dereferences every tile
// without a check. The users dependency must be set here; settings and config are first
// dereferenced when a row or choice is pressed.
SettingsPage::SettingsPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), dependencies_(std::move(dependencies))
{
    setObjectName(QStringLiteral("settingsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    column_ = new QWidget;
    auto* rows = new QVBoxLayout(column_);
    rows->setContentsMargins(kSidePadding, qRound(tokens::spaceLg), kSidePadding, qRound(tokens::spaceXxl));
    rows->setSpacing(0);

    // Tiles start without texts; refresh supplies them. The string given first is the object name,
    // not something shown to the user.
    editProfile_ = makeTile(QStringLiteral("editProfile"), QStringLiteral("person_outline"), &SettingsPage::editProfile);
    changePassword_ = makeTile(QStringLiteral("changePassword"), QStringLiteral("lock"), &SettingsPage::changePassword);
    usage_ = makeTile(QStringLiteral("usageCredits"), QStringLiteral("help_outline"), &SettingsPage::openUsage);
    language_ = makeTile(QStringLiteral("language"), QStringLiteral("language"), &SettingsPage::openLanguageSheet);
    darkMode_ = makeTile(QStringLiteral("darkMode"), QStringLiteral("dark_mode"), &SettingsPage::openThemeSheet);
    helpCenter_ = makeTile(QStringLiteral("helpCenter"), QStringLiteral("help_outline"), &SettingsPage::openHelpCenter);
    privacyPolicy_ = makeTile(QStringLiteral("privacyPolicy"), QStringLiteral("policy"), &SettingsPage::openPrivacyPolicy);
    termsOfService_ =
        makeTile(QStringLiteral("termsOfService"), QStringLiteral("description"), &SettingsPage::openTermsOfService);
    signOut_ = makeTile(QStringLiteral("signOut"), QStringLiteral("logout"), &SettingsPage::signOut, true);

    // The last argument asks for a divider below the section, so every section but the final one
    // has it.
    addSection(&SettingsTexts::settingsAccountSection, {editProfile_, changePassword_}, true);
    addSection(&SettingsTexts::settingsDashboardSection, {usage_}, true);
    addSection(&SettingsTexts::settingsLanguage, {language_}, true);
    addSection(&SettingsTexts::settingsLooksSection, {darkMode_}, true);
    addSection(&SettingsTexts::settingsSupportSection, {helpCenter_}, true);
    addSection(&SettingsTexts::settingsAboutSection, {privacyPolicy_, termsOfService_, signOut_}, false);
    rows->addStretch(1);

    // The body is made once and handed to each new frame, so the rows and the pointers to them
    // stay the same when the frame changes.
    body_ = new ResponsiveScroll(centredColumn(column_, tokens::contentMedium));
    body_->setObjectName(QStringLiteral("settingsList"));

    buildFrame();
    // Resizing within the same device class does nothing. Only when the desktop answer differs
    // from the one the current frame was built with, say from true to false, is the frame made
    // again.
    new WindowSizeWatcher(this, [this] {
        if (isDesktopDevice(this) != desktopFrame_) {
            buildFrame();
        }
    });

    // Only a signed-in state is taken over. On any other state the last known user stays and the
    // rows are left as they are.
    dependencies_.users->bind(this, [this](const AppUserCubit::StatePtr& state) {
        if (const auto* signedIn = dynamic_cast<const AppUserSignedIn*>(state.get())) {
            user_ = signedIn->user;
            refresh();
        }
    });
    keepTranslated(this, [this](const AppLocalizations&) { refresh(); });
}

// Takes the press handler as a pointer to a member function and wraps it in a closure bound to
// this page. The tile gets the column as parent, so the column must exist before the first call.
SettingsTile* SettingsPage::makeTile(const QString& name, const QString& icon, void (SettingsPage::*action)(), bool danger)
{
    auto* tile = new SettingsTile(icon, [this, action] { (this->*action)(); },
                                  danger ? SettingsTile::Look::danger : SettingsTile::Look::normal, column_);
    tile->setObjectName(name);
    return tile;
}

// The title is a pointer to a text getter, not a string. It is stored beside its label so that
// refresh can call it again in whatever language is then current.
void SettingsPage::addSection(Text title, std::initializer_list<SettingsTile*> tiles, bool closed)
{
    // The cast is unchecked and relies on the constructor having given the column a vertical box
    // layout.
    auto* rows = static_cast<QVBoxLayout*>(column_->layout());
    auto* header = new VLabel(QString(), textTheme().labelLarge.withWeight(600), ThemeColor(&ComponentColors::primaryText), column_);
    header->setContentsMargins(qRound(tokens::spaceMd), qRound(tokens::spaceSm), qRound(tokens::spaceMd),
                               qRound(tokens::spaceXs));
    headers_.emplace_back(header, title);
    rows->addWidget(header);
    for (SettingsTile* tile : tiles) {
        rows->addWidget(tile);
    }
    if (closed) {
        rows->addWidget(new VDivider({}, column_));
    }
}

// The frame is made again when the window crosses the breakpoint: a desktop window has no app bar here.
void SettingsPage::buildFrame()
{
    // Stored before the frame is rebuilt, because the app bar setting below reads it and the size
    // watcher compares against it later.
    desktopFrame_ = isDesktopDevice(this);
    // No alignment: the list fills the page, and keeps its reading width by itself.
    rebuildFrame(this, frame_, body_,
                 {.title = &SettingsTexts::settingsTitle,
                  .hideAppBar = desktopFrame_,
                  .alignment = {},
                  .connectivity = dependencies_.connectivity});
}

void SettingsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A page can be shown many times; the flag keeps the connections from being made twice, which
    // would run refresh twice for each change.
    if (!providersAttached_) {
        attachProviders();
    }
}

// The providers belong to the window, so they are reached once the page is in it.
void SettingsPage::attachProviders()
{
    // Set before the lookups and never cleared here, so a provider not found on this first show is
    // not looked for again.
    providersAttached_ = true;
    if (auto* theme = ThemeProvider::of(this)) {
        connect(theme, &ThemeProvider::changed, this, &SettingsPage::refresh);
    }
    if (auto* language = LanguageProvider::of(this)) {
        connect(language, &LanguageProvider::changed, this, &SettingsPage::refresh);
    }
    if (auto* notifications = NotificationProvider::of(this)) {
        connect(notifications, &NotificationProvider::changed, this, &SettingsPage::refresh);
        // After the first frame: the preference follows a permission taken back in the system settings.
        QTimer::singleShot(0, this, [this, notifications = QPointer<NotificationProvider>(notifications)] {
            // The call waits for the event loop, so the provider may be gone or the page hidden by
            // then; both are checked. If the page itself is destroyed first, the timer does not
            // fire.
            if (notifications && isVisible()) {
                notifications->syncWithSystem();
            }
        });
    }
    // Earlier refreshes may have run with no theme provider in reach, so the rows are written
    // again now that the page is in its window.
    refresh();
}

// Rewrites everything from current state and keeps nothing between calls, so it can run at any
// time and any number of times once the tiles exist.
void SettingsPage::refresh()
{
    const AppLocalizations& texts = l10n(this);
    for (const auto& [header, text] : headers_) {
        header->setText((texts.settings().*text)());
    }
    editProfile_->setTexts(texts.settings().settingsEditProfile(), texts.settings().settingsEditProfileSubtitle());
    changePassword_->setTexts(texts.settings().settingsChangePassword(), texts.settings().settingsChangePasswordSubtitle());
    // Accounts made with Google have no password here.
    changePassword_->setVisible(!user_ || !user_->oauthUid);
    usage_->setTexts(texts.settings().settingsUsageCredits(), texts.settings().settingsUsageCreditsSubtitle());
    // The language the interface is shown in (the tables show English for any other system language).
    language_->setTexts(texts.settings().settingsLanguage(),
                        texts.localeName() == u"fr" ? texts.core().languageFrench() : texts.core().languageEnglish());
    // With no theme provider in reach the row shows the dark mode label.
    const ThemeProvider* theme = ThemeProvider::of(this);
    darkMode_->setTexts(texts.settings().settingsDarkMode(), themeModeLabel(theme ? theme->themeMode() : ThemeMode::Dark, texts));
    helpCenter_->setTexts(texts.settings().settingsHelpCenter(), texts.settings().settingsHelpCenterSubtitle());
    privacyPolicy_->setTexts(texts.settings().settingsPrivacyPolicy(), texts.settings().settingsPrivacyPolicySubtitle());
    termsOfService_->setTexts(texts.settings().settingsTermsOfService(), texts.settings().settingsTermsOfServiceSubtitle());
    signOut_->setTexts(texts.settings().settingsSignOut(), texts.settings().settingsSignOutSubtitle());
}

void SettingsPage::editProfile()
{
    if (auto* router = AppRouter::of(this)) {
        router->push(QStringLiteral("/edit-profile"));
    }
}

void SettingsPage::changePassword()
{
    if (auto* router = AppRouter::of(this)) {
        router->push(QStringLiteral("/change-password"));
    }
}

void SettingsPage::openUsage()
{
    if (auto* router = AppRouter::of(this)) {
        router->push(QStringLiteral("/chat-usage"));
    }
}

void SettingsPage::openHelpCenter()
{
    // Trimmed first, so a value of only spaces counts as not configured and the press does
    // nothing.
    const QString uuid = dependencies_.config->value(QString::fromLatin1(config_keys::kSupportChannelUuid)).trimmed();
    auto* router = AppRouter::of(this);
    if (uuid.isEmpty() || !router) {
        return;
    }
    router->push(QStringLiteral("/chat-room"), ArgumentMap{{QStringLiteral("uuid"), uuid}});
}

void SettingsPage::openPrivacyPolicy()
{
    openConfiguredAddress(config_keys::kPrivacyPolicy);
}

void SettingsPage::openTermsOfService()
{
    openConfiguredAddress(config_keys::kTermsOfService);
}

// Shared by the privacy and terms rows, which differ only in the configuration key. A missing or
// blank value opens nothing.
void SettingsPage::openConfiguredAddress(const char* key)
{
    const QString address = dependencies_.config->value(QString::fromLatin1(key)).trimmed();
    if (!address.isEmpty()) {
        helpers::vLaunchUrl(address);
    }
}

void SettingsPage::signOut()
{
    if (auto* router = AppRouter::of(this)) {
        router->go(QStringLiteral("/signout"));
    }
}

void SettingsPage::openThemeSheet()
{
    // The sheet takes the provider by reference, so without one there is nothing to open it on.
    ThemeProvider* theme = ThemeProvider::of(this);
    if (!theme) {
        return;
    }
    vShowModalBottomSheet(new SetThemeModeModal(*theme, l10n(this)), this, {.isDismissible = true});
}

void SettingsPage::openLanguageSheet()
{
    vShowModalBottomSheet(buildLanguageModal(), this, {.isDismissible = true});
}

// Makes one choice per offered language and marks the one whose short code equals the interface
// locale: with the locale "fr", "fr_FR" is cut to "fr" and marked, "en_US" to "en" and not.
QWidget* SettingsPage::buildLanguageModal()
{
    const AppLocalizations& texts = l10n(this);
    std::vector<SettingsChoice> choices;
    for (const Language& language : offeredLanguages(texts)) {
        // The handler holds a guarded pointer and its own copy of the code, so a press after the
        // page is gone does nothing, and the local list of languages may end with this method.
        choices.push_back({.label = language.name,
                           .current = language.code.section(QLatin1Char('_'), 0, 0) == texts.localeName(),
                           .onPressed = [page = QPointer<SettingsPage>(this), code = language.code] {
                               if (page) {
                                   page->chooseLanguage(code);
                               }
                           }});
    }
    auto* sheet = new SettingsSheet(texts.settings().settingsSelectLanguage(), std::move(choices));
    sheet->setObjectName(QStringLiteral("languageSheet"));
    return sheet;
}

// The interface switches at once; the server learns the language, and the feature caches are
// emptied so their records come again in it. Both also for the language already shown.
void SettingsPage::chooseLanguage(const QString& code)
{
    // Choosing "fr_FR" passes "fr" here and the full "fr_FR" to the server below. Without a
    // provider the interface keeps its language, yet the server update and the cache clearing
    // still go ahead.
    if (auto* language = LanguageProvider::of(this)) {
        language->changeLocale(code.section(QLatin1Char('_'), 0, 0));
    }
    // Only the language code is filled in for this update; the other profile parameters keep their
    // defaults.
    dependencies_.settings->add<SettingsUpdateUserProfile>(UpdateUserProfileParams{.languageCode = code});
    dependencies_.users->clearBoxes(false);
}

} // namespace velmora
