#pragma once

// The router's own route table (test_routes.h) over a real user holder, with a stand-in for the
// account state machine's side of the guard and start actions that only count, in a themed window
// that shows the root navigator.

#include "core/common/cubits/app_user_cubit.h"
#include "core/common/entity/invoice.h"
#include "core/common/entity/project_milestone.h"
#include "core/data/box_store.h"
#include "core/route/account_gate.h"
#include "core/route/app_router.h"
#include "core/route/placeholder_page.h"
#include "core/route/router_provider.h"
#include "dependency_injection/service_locator.h"

#include "test_routes.h"
#include "themed_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

namespace velmora::test {

// The account state machine as the guard sees it: restoring when asked to check the session, and
// done when the test says so.
class StandInAccount final : public AccountGate {
public:
    bool isLoading() const override { return loading; }
    void checkSignedIn() override
    {
        ++checks;
        loading = true;
    }
    void whenRestored(QObject* context, std::function<void()> then) override
    {
        if (restored) {
            then();
        } else {
            waiting.emplace_back(context, std::move(then));
        }
    }

    // The restore's end as the account feature does it: the user goes into the holder (or not), and
    // the loading state ends in the same step.
    void finishRestore(AppUserCubit& users, std::optional<User> user)
    {
        if (user) {
            users.updateUser(std::move(user));
        }
        loading = false;
        restored = true;
        for (auto& [context, then] : std::exchange(waiting, {})) {
            if (context) {
                then();
            }
        }
    }

    bool loading = false;
    bool restored = false;
    int checks = 0;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
};

inline User makeUser(bool verified, std::optional<QString> email, bool setupCompleted)
{
    User user;
    user.id = 7;
    user.name = QStringLiteral("Ada Lovelace");
    user.verified = verified;
    if (email) {
        user.partner = Partner{.id = 3, .email = email};
    }
    user.accountSetupCompleted = setupCompleted;
    return user;
}

inline User completeUser()
{
    return makeUser(true, QStringLiteral("ada@example.org"), true);
}

// Delivers the deletions the navigators asked for.
inline void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Pages alive anywhere in the program, the ones taken off included until they are deleted.
inline int placeholderPagesAlive()
{
    flushDeletions();
    int alive = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
        alive += qobject_cast<PlaceholderPage*>(widget) ? 1 : 0;
    }
    return alive;
}

struct RouterBed {
    explicit RouterBed(bool withAccount = true)
        : account(withAccount ? std::make_shared<StandInAccount>() : nullptr),
          provider(RouterProvider::Dependencies{
              .routes = testRoutes(),
              .users = users,
              .account = account,
              .connect = [this] { started << QStringLiteral("connect"); },
              .loadConfigurations = [this] { started << QStringLiteral("configurations"); },
          })
    {
        locator.registerSingleton<AppUserCubit>(users);
    }

    // The router, made on first use as start-up makes it.
    AppRouter& router()
    {
        if (!made) {
            made = provider.router(locator);
        }
        return *made;
    }

    // Shows the root navigator in the window, so transitions run.
    [[nodiscard]] bool show()
    {
        window.column->setContentsMargins(0, 0, 0, 0);
        window.column->addWidget(router().rootNavigator(), 1);
        return window.showReady();
    }

    // Lets the refreshes that the user holder's states asked for run.
    void settle() { QCoreApplication::processEvents(); }

    // The page on top of the innermost navigator: through the shell navigator and the tab frame.
    QWidget* shownPage()
    {
        QWidget* top = router().rootNavigator()->topPage();
        while (top) {
            auto* navigator = qobject_cast<Navigator*>(top);
            if (!navigator) {
                navigator = top->findChild<Navigator*>(QString(), Qt::FindDirectChildrenOnly);
            }
            if (!navigator) {
                break;
            }
            top = navigator->topPage();
        }
        return top;
    }

    // A placeholder names its path; a feature's own page is the one of the location on top.
    QString shownPath()
    {
        QWidget* shown = shownPage();
        if (const auto* page = qobject_cast<PlaceholderPage*>(shown)) {
            return page->path();
        }
        return shown ? router().state().path : QString();
    }

    std::shared_ptr<AppUserCubit> users = std::make_shared<AppUserCubit>(std::make_shared<BoxStore>());
    std::shared_ptr<StandInAccount> account;
    QStringList started;
    ServiceLocator locator;
    RouterProvider provider;
    ThemedWindow window;
    std::shared_ptr<AppRouter> made;
};

} // namespace velmora::test
