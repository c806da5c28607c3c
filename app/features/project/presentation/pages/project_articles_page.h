#pragma once

#include "core/common/entity/article.h"
#include "core/common/entity/configuration.h"
#include "core/common/entity/project.h"
#include "core/data/paging_controller.h"
#include "core/state/state_holder.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace velmora {

class AppConfigurationCubit;
class AppInternetConnectionCubit;
class ImageLoader;
class ProjectBloc;
class ProjectState;
class VInfiniteScrolling;

// The project screen's first tab: every paper of the person's project in one page of the paged list,
// each a card that opens the paper's page, a divider between two cards. F5 or scrolling past the start
// asks the server again, and papers already listed are not listed twice. A project without papers gets
// the invitation to let Nerith search, with a request made from the project's title and questions; a
// plan that does not allow it sends the person to the packages. Without a partner nothing is asked.
class ProjectArticlesPage final : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<ProjectBloc> projects;
        std::shared_ptr<AppConfigurationCubit> configuration;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        // Decodes the papers' pictures; none shows them as missing.
        std::shared_ptr<ImageLoader> images;
    };

    static constexpr int kPlaceholderCards = 25;
    static constexpr int kTopGap = 10;

    ProjectArticlesPage(Dependencies dependencies, std::optional<qint64> partnerId, std::optional<Project> project,
                        QWidget* parent = nullptr);
    ~ProjectArticlesPage() override;

    // Asks the server for the papers again, keeping those listed until the answer.
    void refresh();
    // The empty view's action: Nerith with the project's request, or the packages.
    void findPapers();

    bool isLoading() const { return isLoading_; }
    // The "package" entry of the latest loaded configurations; none before the first.
    const std::optional<Configuration>& packageConfiguration() const { return packageConfiguration_; }
    const PagingController<Article>& papers() const { return controller_; }
    VInfiniteScrolling* list() const { return list_; }

private:
    void fetchArticles(int pageKey, bool forceRemote);
    void handleState(const ProjectState& state);
    void openPaper(const Article& article);
    QWidget* makeSkeleton();

    Dependencies dependencies_;
    std::optional<qint64> partnerId_;
    std::optional<Project> project_;
    PagingController<Article> controller_;
    int lastPageKey_ = 0;
    bool isLoading_ = true;
    std::optional<Configuration> packageConfiguration_;
    VInfiniteScrolling* list_;
    OwnAnswers answers_;
};

} // namespace velmora
