#pragma once

// The projects tab and what it opens, over the stand-in: the feature's real remote source, box,
// repository and ProjectBloc, a real user holder the test signs people in and out of, the
// configuration, ask-AI and picture holders, a quiet connectivity holder and a clock standing still.
// A router of its own shows the tab at "/projects", the milestones view alone over a list the test
// gives at "/milestones", and the real edit page at "/edit-project"; "/tasks" and "/create-project"
// are only noted. Toasts slide at once; the short notices are recorded (unless a presenter is registered already).

#include "core/common/cubits/app_ask_ai_cubit.h"
#include "core/common/cubits/app_configuration_cubit.h"
#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_store.h"
#include "core/route/app_router.h"
#include "core/route/route_arguments.h"
#include "core/services/images/image_loader.h"
#include "dependency_injection/service_locator.h"
#include "features/project/presentation/bloc/project_bloc.h"
#include "features/project/presentation/pages/project_page.h"
#include "features/project/presentation/widgets/project_milestone/p_milestones.h"

#include "async.h"
#include "fakes/manual_clock.h"
#include "fakes/recording_toast_presenter.h"
#include "research_testbed.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

namespace velmora::standin {
struct DemoAccount;
}

namespace velmora::test {

class ProjectScreenBed : public ResearchTestbed {
public:
    ProjectScreenBed();
    ~ProjectScreenBed();

    // Signs the person in over the server and into the user holder; their partner's id.
    qint64 signIn(const standin::DemoAccount& account);
    // Empties the person's boxes and signs them out, as the settings' sign-out does.
    void signOut();

    // The router in the window's column, at `location`.
    void open(QWidget& window, const QString& location);
    // The milestones view alone over `milestones`, in the window.
    PMilestones* openMilestones(QWidget& window, std::vector<ProjectMilestone> milestones);

    // The page on top once its transition is over; null when another is shown.
    template <class T>
    T* settledOn()
    {
        waitUntil([this] { return shown<T>() != nullptr && router_->rootNavigator()->runningTransition() == nullptr; });
        return router_->rootNavigator()->runningTransition() == nullptr ? shown<T>() : nullptr;
    }
    template <class T>
    T* shown()
    {
        return router_ ? qobject_cast<T*>(router_->rootNavigator()->topPage()) : nullptr;
    }
    AppRouter* router() const { return router_.get(); }

    // The demo project's milestones as the server holds them, in order.
    std::vector<standin::Json> serverMilestones();
    // The demo project's record on the server.
    standin::Json serverProject();

    // What was pushed to the routes the bed only notes.
    std::vector<TasksArguments> tasksPushed;
    int projectCreations = 0;
    // How often the milestones view alone asked for a reload.
    int refreshes = 0;

    QTemporaryDir boxesDir;
    std::shared_ptr<BoxStore> boxes = std::make_shared<BoxStore>(boxesDir.path());
    std::shared_ptr<AppUserCubit> users = std::make_shared<AppUserCubit>(boxes);
    std::shared_ptr<AppInternetConnectionCubit> connectivity;
    std::shared_ptr<ImageLoader> images;
    std::shared_ptr<AppConfigurationCubit> configuration;
    std::shared_ptr<AppAskAiCubit> askAi;
    // At the stand-in's now, which its demo dates count from.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(QDateTime::currentMSecsSinceEpoch());
    std::shared_ptr<ProjectBloc> projects;
    std::shared_ptr<RecordingToastPresenter> notices = std::make_shared<RecordingToastPresenter>();

private:
    ServiceLocator locator_;
    std::unique_ptr<AppRouter> router_;
    std::vector<ProjectMilestone> milestones_;
    bool ownsPresenter_ = false;
};

// The messages of the toasts shown over the window now, oldest first.
QStringList toastMessages(QWidget& window);

} // namespace velmora::test
