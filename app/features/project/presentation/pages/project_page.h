#pragma once

#include "core/common/entity/project.h"
#include "core/common/entity/user.h"
#include "core/error/failure.h"

#include <QWidget>

#include <memory>
#include <optional>

class QStackedWidget;

namespace velmora {

class AppAskAiCubit;
class AppConfigurationCubit;
class AppInternetConnectionCubit;
class AppUserCubit;
class Clock;
class ImageLoader;
class PGeneralInfo;
class PMilestones;
class ProjectArticlesPage;
class ProjectBloc;
class ProjectState;
class VElevatedButton;
class VFullscreenLoader;
class VIconButton;
class VLoader;
class VNoContent;
class VTabBar;
class VTryAgain;

// The projects tab: the signed-in person's project in three tabs (papers, milestones, settings), or
// the invitation to start one. The full-screen loader shows until the first answer and whenever the
// project is read again by someone else; the refresh button reads it again while the tabs stay. A
// failed read shows the error with its retry. A settings section's update is told in toasts and
// followed by a refresh. Another person signing in never sees the previous person's project.
class ProjectPage final : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<ProjectBloc> projects;
        std::shared_ptr<AppUserCubit> users;
        std::shared_ptr<AppConfigurationCubit> configuration;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        std::shared_ptr<ImageLoader> images;
        std::shared_ptr<AppAskAiCubit> askAi;
        std::shared_ptr<const Clock> clock;
    };

    enum Tab { papersTab, milestonesTab, settingsTab };

    explicit ProjectPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~ProjectPage() override;

    void getProject(bool forceRemote = false, bool noLoader = false);
    // Reads the project from the server again, keeping the tabs shown.
    void refresh();

    // What the page shows now: one of the views below.
    QWidget* shownView() const;
    VFullscreenLoader* loader() const { return loader_; }
    VTryAgain* tryAgain() const { return tryAgain_; }
    VNoContent* noProject() const { return noProject_; }
    VElevatedButton* startButton() const { return start_; }
    QWidget* tabsView() const { return tabsView_; }
    VTabBar* tabBar() const { return tabBar_; }
    VIconButton* refreshButton() const { return refresh_; }
    VLoader* refreshSpinner() const { return spinner_; }
    // Null until a project is shown.
    ProjectArticlesPage* papers() const { return papers_; }
    PMilestones* milestones() const { return milestones_; }
    PGeneralInfo* settings() const { return settings_; }

    const std::optional<Project>& project() const { return project_; }
    bool isRefreshing() const { return isRefreshing_; }

private:
    enum class Load { none, running, failed, done };

    void followUser(const std::optional<User>& user);
    void handleState(const ProjectState& state);
    void showProject();
    void dropTabs();
    void render();
    qint64 partnerId() const;

    Dependencies dependencies_;
    std::optional<User> user_;
    std::optional<Project> project_;
    bool isLoading_ = true;
    bool isRefreshing_ = false;
    Load load_ = Load::none;
    std::optional<Failure> failure_;

    QStackedWidget* views_;
    VFullscreenLoader* loader_;
    VTryAgain* tryAgain_;
    VNoContent* noProject_;
    VElevatedButton* start_;
    QWidget* tabsView_;
    VTabBar* tabBar_;
    VIconButton* refresh_;
    VLoader* spinner_;
    QStackedWidget* tabViews_;
    ProjectArticlesPage* papers_ = nullptr;
    std::optional<Project> papersProject_; // what the papers tab was made from
    PMilestones* milestones_ = nullptr;
    PGeneralInfo* settings_ = nullptr;
};

} // namespace velmora
