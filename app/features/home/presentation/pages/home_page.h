#pragma once

#include "core/common/layout/v_layout.h"
#include "features/home/presentation/widgets/home_bottom_navigation.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {

class AppInternetConnectionCubit;
class AppLocalizations;
class AppRouter;
class AppSocketCubit;
class AppUserCubit;
class ImageLoader;
class Navigator;
class NotificationPermissionPrompt;
class VCountryFlag;
class VNotificationBell;
class VUserAvatar;
struct User;

// The frame of the tab pages: the tab's title (with the person's flag on the home tab), the bell and
// the person's avatar in the app bar, and the way between tabs: the rail beside the tab navigator on
// wide windows, a bottom navigation and a messages button on narrow ones. The avatar's dot follows
// the bus connection; the back action asks before leaving the application.
class HomePage : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<AppUserCubit> users;
        std::shared_ptr<AppSocketCubit> socket;
        // None: no notification permission prompt from this shell's bell.
        std::shared_ptr<NotificationPermissionPrompt> prompt;
        // The server's address, for the avatar's picture.
        QString serverAddress;
        // Loads the avatar's picture, here and in the drawer.
        std::shared_ptr<ImageLoader> images;
        // The scaffold's connectivity notices.
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        std::chrono::milliseconds ringDuration{std::chrono::seconds(30)};
    };

    struct NavigationItem {
        QString icon;
        QString label;
        QString path;
        QString selectedIcon;
    };

    HomePage(Navigator* tabs, Dependencies dependencies, QWidget* parent = nullptr);

    // In the language of `context`'s window.
    static std::vector<NavigationItem> getNavigationItems(const QWidget* context);
    // The app bar's title of a tab path; "Velmora" for a path without one of its own.
    static QString routeTitle(const QString& path, const AppLocalizations& texts);

    VLayout* frame() const { return layout_; }
    HomeBottomNavigation* bottomNavigation() const { return bottomNavigation_; }
    QWidget* messagesButton() const { return messagesButton_; }
    VNotificationBell* bell() const { return bell_; }
    VUserAvatar* avatar() const { return avatar_; }
    VCountryFlag* flagChip() const { return flag_; }
    bool socketConnected() const { return socketConnected_; }
    // The tab path the frame was last built for.
    const QString& path() const { return path_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void nameAvatarButton(const AppLocalizations& texts);
    void nameFlag(const AppLocalizations& texts);
    std::vector<HomeBottomNavigation::Destination> destinations() const;
    // The drawer of narrow windows, opened from the avatar.
    QWidget* buildSideNavigation() const;
    void readUser();
    void followLocation(const QString& location);
    void goTo(const QString& path);
    void takeBackGivenViews();

    Navigator* tabs_;
    Dependencies dependencies_;
    std::optional<QString> countryCode_;
    bool socketConnected_ = false;
    bool wide_ = false;
    QString path_ = QStringLiteral("/home");
    QPointer<AppRouter> router_;
    QPointer<VLayout> layout_;
    VNotificationBell* bell_ = nullptr;
    QWidget* avatarButton_ = nullptr;
    VUserAvatar* avatar_ = nullptr;
    VCountryFlag* flag_ = nullptr;
    HomeBottomNavigation* bottomNavigation_ = nullptr;
    QWidget* messagesButton_ = nullptr;
};

} // namespace velmora
