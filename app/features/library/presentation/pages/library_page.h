#pragma once

#include "core/common/entity/user.h"

#include <QWidget>

#include <memory>
#include <optional>

class QStackedWidget;

namespace velmora {

class AppInternetConnectionCubit;
class AppUserCubit;
class FileDownloads;
class GuidelinesPage;
class ImageLoader;
class LearningHubPage;
class LibraryBloc;
class VTabBar;
class TemplatesPage;

// The library tab of the shell: a bar of three tabs (at most 800 wide, in the middle) over their
// views: the learning hub, the templates and the guidelines. A click on
// a tab, or Ctrl+Tab and Ctrl+Shift+Tab, switches; every view stays alive while another is shown.
class LibraryPage final : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<LibraryBloc> library;
        std::shared_ptr<AppUserCubit> users;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        std::shared_ptr<ImageLoader> images;
        // The templates' and guidelines' files: downloads and previews.
        std::shared_ptr<FileDownloads> downloads;
    };

    enum Tab { learningHubTab, templatesTab, guidelinesTab };

    explicit LibraryPage(Dependencies dependencies, QWidget* parent = nullptr);

    VTabBar* tabBar() const { return tabBar_; }
    QStackedWidget* views() const { return views_; }
    LearningHubPage* learningHub() const { return learningHub_; }
    TemplatesPage* templates() const { return templates_; }
    GuidelinesPage* guidelines() const { return guidelines_; }
    // The signed-in person, for the templates tab; none until known.
    const std::optional<User>& user() const { return user_; }

private:
    void step(int by);

    Dependencies dependencies_;
    VTabBar* tabBar_;
    QStackedWidget* views_;
    LearningHubPage* learningHub_;
    TemplatesPage* templates_;
    GuidelinesPage* guidelines_;
    std::optional<User> user_;
};

} // namespace velmora
