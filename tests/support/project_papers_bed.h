#pragma once

// The project's papers tab and a paper's page as the project screen and the route make them, over the
// stand-in: the demo person signed in, the project feature's real remote source, box, repository, use
// cases and ProjectBloc, the configuration holder, the picture loader and a quiet connectivity holder.
// A router of its own shows the tab at "/papers" and the paper's real page at "/article-detail", and
// notes what was pushed to "/chat-room" and "/service-subscribe" as those routes read it.

#include "core/common/cubits/app_configuration_cubit.h"
#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_store.h"
#include "core/route/app_router.h"
#include "core/route/route_arguments.h"
#include "core/services/images/image_loader.h"
#include "dependency_injection/service_locator.h"
#include "features/project/presentation/bloc/project_bloc.h"
#include "features/project/presentation/pages/project_article_detail_page.h"
#include "features/project/presentation/pages/project_articles_page.h"

#include "async.h"
#include "records/record_types.h"
#include "research_testbed.h"

#include <QPointer>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

class ProjectPapersBed : public ResearchTestbed {
public:
    ProjectPapersBed();
    ~ProjectPapersBed();

    // A paper of the test's own: `references` numbered citations, one picture or none.
    struct PaperSeed {
        std::string title;
        std::size_t references = 0;
        bool picture = false;
    };
    // The demo project's papers become these, in this order.
    void seedPapers(const std::vector<PaperSeed>& papers);
    // The demo papers' pictures, kept as addresses on the stand-in's own picture route, become whole
    // addresses of the running stand-in, as a real server would write them.
    void resolvePictures();
    // The demo project's papers as the server reads them now.
    std::vector<Article> serverPapers();
    // The demo project as the server holds it (its title and questions).
    Project project();
    // The "configurations" route answers these entries from now on ({"id", "key", "value"} each).
    void answerConfigurations(const standin::Json& entries);
    // Loads the configurations into the holder, as reaching home does.
    void loadConfigurations();

    // The papers tab of the person and the project, at "/papers" in the window's column.
    ProjectArticlesPage* openTab(QWidget& window, std::optional<Project> project);
    ProjectArticlesPage* openTab(QWidget& window) { return openTab(window, project()); }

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

    // A navigation to a route the bed only notes.
    struct Pushed {
        QString path;
        std::optional<ChatRoomArguments> chat; // "/chat-room"
        bool extraGiven = false;              // "/service-subscribe": an argument came with it
    };
    std::vector<Pushed> pushed;

    AppRouter* router() const { return router_.get(); }

    qint64 partnerId = 0;
    // The partner the tab is made with: the demo person's, unless a test takes it away.
    std::optional<qint64> tabPartnerId;
    QTemporaryDir boxesDir;
    std::shared_ptr<BoxStore> boxes = std::make_shared<BoxStore>(boxesDir.path());
    std::shared_ptr<AppUserCubit> users = std::make_shared<AppUserCubit>(boxes);
    std::shared_ptr<AppInternetConnectionCubit> connectivity;
    std::shared_ptr<ImageLoader> images;
    std::shared_ptr<AppConfigurationCubit> configuration;
    std::shared_ptr<ProjectBloc> projects;

private:
    standin::RecordId projectId();

    ServiceLocator locator_;
    std::unique_ptr<AppRouter> router_;
    std::optional<Project> tabProject_;
};

} // namespace velmora::test
