#pragma once

// The running application over the stand-in for screen tests: start-up as the program does it, the
// root view in a main window, the demo person signed in through AuthBloc, and the platform's
// launcher and toasts recorded. A test reaches the settings through the router, as a person would.

#include "core/common/cubits/app_user_cubit.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/route/app_router.h"
#include "core/route/navigator.h"
#include "root/my_app.h"

#include "fakes/recording_toast_presenter.h"
#include "startup_environment.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QString>

#include <memory>

namespace velmora::test {

class RunningApp {
public:
    // The configuration asset gets these lines too (the legal addresses, the support channel).
    explicit RunningApp(const QByteArray& extraConfiguration = {}, QSize windowSize = QSize(1200, 900));
    ~RunningApp();

    // Rewrites the extra lines of the configuration asset and loads it again (readers ask each time).
    void reconfigure(const QByteArray& extraConfiguration);

    // Signs the verified demo person in through AuthBloc; true once the guard has moved on to "/home".
    [[nodiscard]] bool signIn();
    // True once the person is home, the bus connected and the configurations loaded (or failed), so
    // none of their requests is still under way when the application goes.
    [[nodiscard]] bool waitUntilHomeSettled();

    // Goes to the location and waits until its page is shown on top; null when it never is.
    template <class Page>
    Page* open(const QString& location)
    {
        router().go(location);
        return shownPage<Page>();
    }

    template <class Page>
    Page* shownPage()
    {
        Page* found = nullptr;
        waitFor([&] {
            found = window.findChild<Page*>();
            return found && found->isVisible();
        });
        // Arrived and laid out, so clicks land on what a person sees.
        for (Navigator* navigator : window.findChildren<Navigator*>()) {
            navigator->finishTransition();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        return found;
    }

    // The content of the kind (and of that object name, when given) shown in the topmost presenter over
    // the window, its appearance ended; null when none comes.
    template <class Content>
    Content* presented(const QString& objectName = {})
    {
        Content* content = nullptr;
        waitFor([&] {
            const auto open = PresenterOverlay::openOver(&window);
            content = open.isEmpty() ? nullptr : open.back()->findChild<Content*>(objectName);
            if (content) {
                open.back()->settle();
            }
            return content != nullptr;
        });
        return content;
    }

    // True once no presenter is open over the window.
    [[nodiscard]] bool nothingPresented() const
    {
        return waitFor([&] { return PresenterOverlay::openOver(&window).isEmpty(); });
    }

    AppRouter& router();
    AppUserCubit& users();
    // The toasts shown so far.
    const QList<RecordingToastPresenter::Shown>& toasts() const { return toastPresenter->shown; }

    bool waitFor(const std::function<bool()>& condition) const;

    StartupEnvironment environment;
    std::shared_ptr<RecordingToastPresenter> toastPresenter = std::make_shared<RecordingToastPresenter>();
    QMainWindow window;
    MyApp* app = nullptr;

private:
    QByteArray baseConfiguration_;
    QObject loadWatch_;
    int configurationLoads_ = 0;
};

} // namespace velmora::test
