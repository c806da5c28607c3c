#pragma once

#include "features/auth/presentation/pages/account_page_services.h"

#include <QWidget>

#include <chrono>
#include <memory>

namespace velmora {

class AuthBloc;
class SingleShotTimer;
class VFullscreenLoader;

// "/signout", the one way out: a wait view, then, 2 seconds later and only if the page is still
// shown, the sign-out. The route guard then leaves for the landing page. A sign-out whose session
// could not be deleted from the store still ends signed out and says so in an error toast.
class SignoutPage : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kWait{2000};

    // `wait` is the 2-second wait (a precise timer when none); the page takes it.
    SignoutPage(std::shared_ptr<AuthBloc> bloc, AccountPageServices services, SingleShotTimer* wait = nullptr,
                QWidget* parent = nullptr);

    VFullscreenLoader* loader() const { return loader_; }

private:
    void initiateSignOut();

    std::shared_ptr<AuthBloc> bloc_;
    SingleShotTimer* wait_;
    VFullscreenLoader* loader_;
};

} // namespace velmora
