/*
 * Lists the papers of a project in a scrolling list and opens one when it is chosen. The list asks
 * for pages through fetchArticles(), which sends an event to the project bloc and subscribes to
 * that event's answer. handleState() then feeds the papers or the error into controller_, which
 * the list displays. From the empty list the user can go on to a chat that looks for papers, or to
 * the subscription page, depending on the package last received from the configuration.
 */
#include "features/project/presentation/pages/project_articles_page.h"

#include "features/project/l10n/project_texts.h"
#include "features/project/presentation/bloc/project_bloc.h"
#include "features/project/presentation/pages/nerith_request.h"
#include "features/project/presentation/widgets/project_articles/paper_row.h"
#include "features/project/presentation/widgets/project_articles/papers_empty_view.h"

#include "core/common/cubits/app_configuration_cubit.h"
#include "core/common/enums/agent_types.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_articles_card.h"
#include "core/common/widgets/v_content_skeleton.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/data/update_paging_controller.h"
#include "core/error/failure_text.h"
#include "core/route/app_router.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QVBoxLayout>

namespace velmora {

ProjectArticlesPage::ProjectArticlesPage(Dependencies dependencies, std::optional<qint64> partnerId,
                                         std::optional<Project> project, QWidget* parent)
    : QWidget(parent), dependencies_(std::move(dependencies)), partnerId_(partnerId), project_(std::move(project))
{
    // The row factory captures its own copy of the image dependency instead of the page, so
    // creating a row does not need this object.
    VLiveRows<Article, PaperRow> rows{
        .make = [images = dependencies_.images] { return new PaperRow(images); },
        .bind = [](PaperRow& row, const Article& article, int index) { row.show(article, index); },
        // Enter on the current row opens the paper, as a press on its card does.
        .onTap = [this](const Article& article, int) { openPaper(article); },
        .text = [](const Article& article, int) { return article.title; },
    };
    // The callbacks capture the page, which holds the list in its layout. The skeleton stands in
    // for the first page while it loads, and the empty view carries the action that starts a
    // search.
    VInfiniteScrollingOptions options{
        .fetchPage = [this](PageFetch fetch) { fetchArticles(fetch.pageKey, fetch.force); },
        .onRefresh = [this] { refresh(); },
        .name = &ProjectTexts::projectPapersListName,
        .showSkeleton = true,
        .firstPageProgressBuilder = [this] { return makeSkeleton(); },
        .noItemsFoundBuilder = [this] { return new PapersEmptyView([this] { findPapers(); }); },
        .reverse = false,
        .enablePullToRefresh = true,
        .showCheckForUpdates = true,
        .hideScrollButton = false,
    };
    // The list is built around controller_, so whatever handleState() puts into the controller
    // reaches the screen without further calls to the list.
    list_ = new VInfiniteScrolling(controller_, std::move(rows), std::move(options), *dependencies_.connectivity);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kTopGap, 0, 0);
    layout->addWidget(list_);

    // Every loaded configuration is taken as it comes, so a plan bought while the tab is open counts.
    dependencies_.configuration->bind(this, [this](const std::shared_ptr<const AppConfigurationState>& state) {
        // Other configuration states are ignored, so the package received last stays in force
        // while a new one is loading.
        if (const auto* loaded = dynamic_cast<const AppConfigurationLoaded*>(state.get())) {
            packageConfiguration_ = loaded->package;
        }
    });
}

ProjectArticlesPage::~ProjectArticlesPage() = default;

// Starts again from page key 0 and forces a remote fetch in place of cached papers.
void ProjectArticlesPage::refresh()
{
    isLoading_ = true;
    fetchArticles(0, true);
}

void ProjectArticlesPage::fetchArticles(int pageKey, bool forceRemote)
{
    if (!partnerId_) {
        return;
    }
    isLoading_ = true;
    // Kept for handleState(), which takes the key from here because it does not read one from the
    // answer.
    lastPageKey_ = pageKey;
    // The filter always names the project. For a project with id 7 it is [["project_id", "=", 7]],
    // and without a project the value is null instead of the condition being left out.
    const Json projectId = project_ ? Json(project_->id) : Json(nullptr);
    const auto event = std::make_shared<const ProjectGetArticles>(
        Json::array({Json::array({"project_id", "=", projectId})}), pageKey, 0, forceRemote);
    // The subscription is made before the event is added, so that an early answer is not missed.
    // The operation id limits it to the answers to this request.
    answers_ = dependencies_.projects->bindOwn(
        this, event->operationId(), [this](const std::shared_ptr<const ProjectState>& state) { handleState(*state); });
    dependencies_.projects->add(event);
}

// Handles success and failure only; any other state leaves isLoading_ set, because the request is
// still running.
void ProjectArticlesPage::handleState(const ProjectState& state)
{
    if (const auto* loaded = dynamic_cast<const ProjectGetArticlesSuccess*>(&state)) {
        // Page size 0: the answer is the last page, holding the papers not listed yet.
        const QList<Article> page(loaded->articles.begin(), loaded->articles.end());
        updatePagingController(controller_, page, 0, lastPageKey_);
        isLoading_ = false;
    } else if (const auto* failed = dynamic_cast<const ProjectGetArticlesFailure*>(&state)) {
        // The error view shows only while nothing is listed: listed papers stay as they are, with no
        // retry after them, since their one page came in whole.
        if (controller_.items().isEmpty()) {
            // The failure is turned into text in the current language here, since the controller
            // is given the message and not the failure itself.
            processPagingControllerError(controller_, failureText(failed->failure, l10n(this)));
        }
        isLoading_ = false;
    }
}

// Passes the whole paper along, so the detail page can show it without another request. Nothing
// happens if the page has no router above it, and the result of the push is deliberately not used.
void ProjectArticlesPage::openPaper(const Article& article)
{
    if (AppRouter* router = AppRouter::of(this)) {
        [[maybe_unused]] auto opened = router->push(QStringLiteral("/article-detail"), ArgumentMap{{"article", article}});
    }
}

void ProjectArticlesPage::findPapers()
{
    AppRouter* router = AppRouter::of(this);
    if (!router) {
        return;
    }
    // Without a package that allows it, the user is taken to the subscription page and no chat is
    // opened.
    if (!packageAllowsNerith(packageConfiguration_)) {
        [[maybe_unused]] auto opened = router->push(QStringLiteral("/service-subscribe"));
        return;
    }
    // Opens the chat with the paper agent already selected and a message prepared from the
    // project, so the user does not have to describe it again.
    [[maybe_unused]] auto opened = router->push(
        QStringLiteral("/chat-room"),
        ArgumentMap{{QStringLiteral("is_bot"), true},
                    {QStringLiteral("selected_agent_type"), AgentTypes::paper},
                    {QStringLiteral("message"), nerithRequest(project_, l10n(this).project())}});
}

// Draws the same placeholder paper kPlaceholderCards times with the ordinary article card, which
// gives the loading view the shape of real cards. The stretch at the end keeps them at the top
// when the view is taller.
QWidget* ProjectArticlesPage::makeSkeleton()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const Article placeholder = Article::skeleton();
    for (int card = 0; card < kPlaceholderCards; ++card) {
        column->addWidget(new VArticlesCard(placeholder, {.isSelected = false, .selectionMode = false}));
    }
    column->addStretch(1);
    return new VContentSkeleton(content);
}

} // namespace velmora
