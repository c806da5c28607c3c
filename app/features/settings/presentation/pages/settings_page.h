#pragma once

#include "core/common/entity/user.h"

#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velmora {

class AppConfig;
class AppInternetConnectionCubit;
class AppUserCubit;
class SettingsBloc;
class SettingsTexts;
class SettingsTile;
class VLabel;
class VLayout;

// The settings tab: profile and password, usage and credits, the interface language and the theme
// mode (each chosen in a sheet), help, the legal texts and sign-out. It follows the signed-in user
// (the password entry is only for accounts that have a password) and the window's language, theme
// and notification providers; on a desktop window the home frame shows its title, so it has no app
// bar of its own there.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<SettingsBloc> settings;
        std::shared_ptr<AppUserCubit> users;
        std::shared_ptr<AppConfig> config;
        // The scaffold's connectivity notices.
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
    };

    explicit SettingsPage(Dependencies dependencies, QWidget* parent = nullptr);

    // The content of the language sheet: the two languages, the interface's own marked.
    QWidget* buildLanguageModal();

protected:
    void showEvent(QShowEvent* event) override;

private:
    using Text = QString (SettingsTexts::*)() const;

    void addSection(Text title, std::initializer_list<SettingsTile*> tiles, bool closed);
    SettingsTile* makeTile(const QString& name, const QString& icon, void (SettingsPage::*action)(), bool danger = false);
    void buildFrame();
    void attachProviders();
    void refresh();

    void editProfile();
    void changePassword();
    void openUsage();
    void openLanguageSheet();
    void openThemeSheet();
    void openHelpCenter();
    void openPrivacyPolicy();
    void openTermsOfService();
    void signOut();
    void openConfiguredAddress(const char* key);
    void chooseLanguage(const QString& code);

    Dependencies dependencies_;
    std::optional<User> user_;
    bool providersAttached_ = false;
    bool desktopFrame_ = false;
    QWidget* body_ = nullptr;
    QPointer<VLayout> frame_;
    QWidget* column_ = nullptr;
    std::vector<std::pair<VLabel*, Text>> headers_;
    SettingsTile* editProfile_ = nullptr;
    SettingsTile* changePassword_ = nullptr;
    SettingsTile* usage_ = nullptr;
    SettingsTile* language_ = nullptr;
    SettingsTile* darkMode_ = nullptr;
    SettingsTile* helpCenter_ = nullptr;
    SettingsTile* privacyPolicy_ = nullptr;
    SettingsTile* termsOfService_ = nullptr;
    SettingsTile* signOut_ = nullptr;
};

} // namespace velmora
