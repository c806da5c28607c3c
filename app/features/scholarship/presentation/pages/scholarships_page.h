#pragma once

#include "core/common/entity/user.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace velmora {

class AppInternetConnectionCubit;
class AppUserCubit;
class RingingBell;
class SingleShotTimer;
class VElevatedButton;
class VNoContent;

// The scholarships tab. While the signed-in person's partner is not subscribed to scholarship alerts
// (or no person or partner is known yet) it invites them, at most 500 wide: the ringing bell, what
// the alerts offer and "Get Started Now", which opens the subscription. Once subscribed it says that
// no scholarship is available yet. It follows the signed-in user, so the face changes as soon as a
// subscription pushes the subscribed person. The home frame shows the tab's title, so the page's
// app bar has none.
class ScholarshipsPage : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<AppUserCubit> users;
        // The scaffold's connectivity notices.
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        // The bell's ticker (taken); a real one when none.
        SingleShotTimer* bellTicker = nullptr;
    };

    explicit ScholarshipsPage(Dependencies dependencies, QWidget* parent = nullptr);

    // The two faces; the one shown is visible.
    QWidget* invitation() const { return invitation_; }
    VNoContent* notice() const { return notice_; }
    RingingBell* bell() const { return bell_; }
    VElevatedButton* getStartedButton() const { return getStarted_; }

private:
    QWidget* buildInvitation();
    QWidget* buildNotice();
    void showFace();
    void getStarted();

    std::optional<User> user_;
    RingingBell* bell_ = nullptr;
    VElevatedButton* getStarted_ = nullptr;
    QWidget* invitation_ = nullptr;
    QWidget* invitationScroll_ = nullptr;
    VNoContent* notice_ = nullptr;
    QWidget* noticeBox_ = nullptr;
};

} // namespace velmora
