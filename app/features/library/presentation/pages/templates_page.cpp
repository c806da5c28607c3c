/*
 * Loads template categories first and then the templates of the selected one, page by page. The
 * constructor asks for the categories, and a page the list requests before they are in is parked
 * in waitingFetch_ until handleState receives them. From then on fetchTemplates sends requests
 * directly, with pageOfKey_ translating the list's keys into page numbers. Selecting a tab changes
 * category_ and empties the controller, which makes the list ask again. Answers to both kinds of
 * request meet in handleState, but each kind has its own binding, so a new request of one does not
 * drop the other's answer.
 */
#include "features/library/presentation/pages/templates_page.h"

#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/bloc/library_bloc.h"
#include "features/library/presentation/widgets/l_template_categories.h"
#include "core/common/widgets/v_content_skeleton.h"
#include "features/library/presentation/widgets/library_title_block.h"
#include "features/library/presentation/widgets/template_row.h"

#include "core/common/layout/v_blank_layout.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/v_full_screen_modal.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_document_preview.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_scrollable_tab.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/data/update_paging_controller.h"
#include "core/error/failure_text.h"
#include "core/services/research/research_file_download_url.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QPointer>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kIllustrationWidth = 150;
constexpr int kSkeletonGap = 10;

// Names the preview document of a template by the template's id; the model and field are the same
// for all templates.
ResearchFileDownloadUrl previewOf(const Template& entry)
{
    return {.id = entry.id, .model = QStringLiteral("research.template"), .field = QStringLiteral("preview_doc_binary_content")};
}

} // namespace

TemplatesPage::TemplatesPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), dependencies_(std::move(dependencies)), images_(dependencies_.images)
{
    // Reads category_ when it is called, not when it is made, so the same function gives the right
    // heading after another tab is selected.
    const LocalizedText title = [this](const AppLocalizations& texts) {
        return category_ ? texts.library().libraryTemplatesCategoryTitle(*category_) : texts.library().libraryTemplatesAllTitle();
    };
    const LocalizedText subtitle = [](const AppLocalizations& texts) { return texts.library().libraryTemplatesSubtitle(); };
    // These rows are real widgets: make builds one without a template, and bind then fills it with
    // the entry and its index.
    VLiveRows<Template, TemplateRow> rows{
        .make =
            [this, title, subtitle] {
                return new TemplateRow({.images = &images_,
                                        .downloads = dependencies_.downloads,
                                        .preview = [this](const Template& entry) { openPreview(entry); }},
                                       title, subtitle);
            },
        .bind = [](TemplateRow& row, const Template& entry, int index) { row.show(entry, index); },
    };
    VInfiniteScrollingOptions options{
        .fetchPage = [this](PageFetch fetch) { fetchTemplates(fetch); },
        // A refresh asks the categories again too; the list asks its first page itself.
        .onRefresh = [this] { fetchTemplateCategories(true); },
        .showSkeleton = true,
        .firstPageProgressBuilder = [this] { return makeSkeleton(); },
        .noItemsFoundBuilder =
            [] {
                auto* empty = new VNoContent(
                    {.illustration = new VSvgPicture(QStringLiteral(":/svgs/template.svg"), kIllustrationWidth)});
                keepTranslated(empty, [empty](const AppLocalizations& texts) {
                    empty->setTitle(texts.library().libraryTemplatesEmptyTitle());
                    empty->setSubtitle(texts.library().libraryTemplatesEmptySubtitle());
                });
                return empty;
            },
    };
    list_ = new VInfiniteScrolling(controller_, std::move(rows), std::move(options), *dependencies_.connectivity);

    // The strip starts without labels and hidden; showTabs shows it once there are categories.
    categories_ = new LTemplateCategories({}, QString(), [this](const QString& label) { tabClick(label); });
    categories_->hide();

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(categories_);
    column->addWidget(list_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VBlankLayout(body, 0, 0, dependencies_.connectivity));

    // The "All" label is part of the strip, so a change of language has to rebuild the labels as
    // well as the accessible names.
    keepTranslated(this, [this](const AppLocalizations& texts) {
        list_->listView()->setAccessibleName(texts.library().libraryTabTemplates());
        categories_->strip()->setAccessibleName(texts.library().libraryTemplateCategoriesName());
        showTabs();
    });
    connect(&images_, &LibraryImages::ready, list_, [this] { list_->listView()->viewport()->update(); });

    // Asked for last, because the answer is shown in the strip and the strip has to exist by then.
    fetchTemplateCategories(false);
}

TemplatesPage::~TemplatesPage() = default;

QStringList TemplatesPage::tabs() const
{
    // categoriesIn_ is not reset by a refresh, so the old labels stay while the categories are
    // asked for again, and also if that request fails.
    if (!categoriesIn_) {
        return {};
    }
    return QStringList{l10n(this).library().libraryTemplatesAll()} + categoryNames_;
}

QString TemplatesPage::title() const
{
    const LibraryTexts& texts = l10n(this).library();
    return category_ ? texts.libraryTemplatesCategoryTitle(*category_) : texts.libraryTemplatesAllTitle();
}

void TemplatesPage::showTabs()
{
    const QStringList labels = tabs();
    // No labels means the categories have not come yet, and the strip then takes no room above the
    // list.
    categories_->setVisible(!labels.isEmpty());
    categories_->setTabs(labels, category_.value_or(l10n(this).library().libraryTemplatesAll()));
}

void TemplatesPage::tabClick(const QString& label)
{
    // The label is compared in the current language. A category with the same name as "All" is
    // left out in handleState, so the label cannot mean two things.
    const bool all = label == l10n(this).library().libraryTemplatesAll();
    const std::optional<QString> category = all ? std::nullopt : std::optional<QString>(label);
    // A tap on the selected tab, a tap before the categories are in and an unknown label change
    // nothing, so the listed templates are not loaded again without need.
    if (category == category_ || !categoriesIn_ || (!all && !categoryNames_.contains(label))) {
        return;
    }
    // Must be set before the controller is refreshed, because the fetch that follows reads
    // category_ to choose what to ask for.
    category_ = category;
    showTabs();
    // The list follows its controller: emptied, it asks for the category's first page.
    controller_.refresh();
}

void TemplatesPage::fetchTemplateCategories(bool force)
{
    // Set before the event goes out, so that an answer clears it and is not overwritten
    // afterwards. While it is true, fetchTemplates does not send a second request for the
    // categories.
    categoriesPending_ = true;
    const auto event = std::make_shared<const LibraryGetTemplateCategories>(force);
    // Bound before the event is added, so the answer finds its receiver.
    categoryAnswers_ = dependencies_.library->bindOwn(
        this, event->operationId(), [this](const std::shared_ptr<const LibraryState>& state) { handleState(*state); });
    dependencies_.library->add(event);
}

void TemplatesPage::fetchTemplates(PageFetch fetch)
{
    if (fetch.pageKey == controller_.firstPageKey()) {
        // The list asks for its first page only once it has emptied itself.
        pageOfKey_ = {{fetch.pageKey, 0}};
    }
    // A key is known once the page before it has loaded. For any other key there is no page number
    // to ask with, and the call ends here.
    const auto found = pageOfKey_.find(fetch.pageKey);
    if (found == pageOfKey_.end()) {
        return;
    }
    if (!categoriesIn_) {
        // The templates wait for the categories (asked again after they failed).
        waitingFetch_ = fetch;
        // When the tab opens, the constructor's request is still pending, so the first page is
        // just parked. After a failure nothing is pending, and a retry from the list parks its
        // page and asks for the categories again.
        if (!categoriesPending_) {
            fetchTemplateCategories(false);
        }
        return;
    }
    // This request takes the place of a parked one, which would otherwise be sent a second time
    // when categories next arrive.
    waitingFetch_.reset();
    requestedKey_ = fetch.pageKey;
    // An empty category_ stands for all categories. The page number comes from the map, as the key
    // itself counts listed templates.
    const auto event = std::make_shared<const LibraryGetTemplates>(category_, found->second, fetch.force);
    templateAnswers_ = dependencies_.library->bindOwn(
        this, event->operationId(), [this](const std::shared_ptr<const LibraryState>& state) { handleState(*state); });
    dependencies_.library->add(event);
}

void TemplatesPage::handleState(const LibraryState& state)
{
    if (const auto* categories = dynamic_cast<const LibraryTemplateCategoriesSuccess*>(&state)) {
        // The strip's labels tell the tabs apart: a name met twice is shown once.
        QStringList names;
        const QString all = l10n(this).library().libraryTemplatesAll();
        for (const TemplateCategory& category : categories->categories) {
            // Keeps the order received while dropping names that cannot serve as a tab: the names
            // A, an empty one, B, A become A, B. A name equal to "All" is dropped because tabClick
            // would take it for the tab of all templates.
            if (!category.name.isEmpty() && category.name != all && !names.contains(category.name)) {
                names << category.name;
            }
        }
        categoryNames_ = names;
        // Has to be true before the two steps below: tabs() would otherwise return no labels, and
        // fetchTemplates would park the waiting page again.
        categoriesIn_ = true;
        categoriesPending_ = false;
        showTabs();
        // The parked page is taken out before it is sent, so it goes out once. After a refresh
        // there is usually none, as the list's request did not have to wait.
        if (const std::optional<PageFetch> waiting = std::exchange(waitingFetch_, std::nullopt)) {
            fetchTemplates(*waiting);
        }
    } else if (const auto* failed = dynamic_cast<const LibraryTemplateCategoriesFailure*>(&state)) {
        // Cleared on failure too; otherwise a later fetch would wait for an answer that is no
        // longer coming.
        categoriesPending_ = false;
        // Shown only while nothing is listed; the list's retry asks them again.
        if (controller_.itemCount() == 0) {
            processPagingControllerError(controller_, failureText(failed->failure, l10n(this)));
        }
    } else if (const auto* loaded = dynamic_cast<const LibraryTemplatesSuccess*>(&state)) {
        const QList<Template> page(loaded->templates.begin(), loaded->templates.end());
        // The page is filed under the key of the latest templates request, which is the one
        // templateAnswers_ is bound to.
        updatePagingController(controller_, page, kLibraryPageSize, requestedKey_);
        // If page 0 leaves the next key at 12, the map gains 12: 1, and the fetch for key 12 asks
        // for page 1. Without a next key the list has reached its end and nothing is added.
        if (const std::optional<int> next = controller_.nextPageKey()) {
            pageOfKey_[*next] = loaded->page + 1;
        }
    } else if (const auto* failed = dynamic_cast<const LibraryTemplatesFailure*>(&state)) {
        processPagingControllerError(controller_, failureText(failed->failure, l10n(this)));
    }
}

QWidget* TemplatesPage::makeSkeleton()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, kSkeletonGap, 0, 0);
    column->setSpacing(TemplateRow::kGap);
    auto* heading = new LibraryTitleBlock;
    // title() reads category_, so the placeholder already carries the heading of the category
    // being loaded.
    keepTranslated(heading, [this, heading](const AppLocalizations& texts) {
        heading->setTexts(title(), texts.library().libraryTemplatesSubtitle());
    });
    column->addWidget(heading);
    for (int card = 0; card < kPlaceholderCards; ++card) {
        // The placeholder cards get no preview function, since they stand for no real template.
        auto* placeholder = new LTemplateCard({.images = &images_, .downloads = dependencies_.downloads, .preview = {}});
        placeholder->show(Template::skeleton());
        column->addWidget(placeholder);
    }
    return new VContentSkeleton(content);
}

void TemplatesPage::openPreview(const Template& entry)
{
    // The close function is handed to the preview's constructor, before there is a pointer to the
    // preview. It therefore captures this shared holder, which is filled right after construction.
    // The QPointer turns null when the preview is deleted, and closing then does nothing.
    auto closer = std::make_shared<QPointer<QWidget>>();
    auto* preview = new VDocumentPreview(
        [name = entry.name](const AppLocalizations& texts) { return texts.library().libraryTemplatePreviewTitle(name); },
        serverDocument(dependencies_.downloads, previewOf(entry)), [closer] {
            // The overlay is looked up at closing time, because the preview is placed in the modal
            // only after it has been built.
            if (PresenterOverlay* overlay = *closer ? PresenterOverlay::of(*closer) : nullptr) {
                overlay->close();
            }
        });
    *closer = preview;
    [[maybe_unused]] auto shown = vFullScreenModal(this, preview);
}

} // namespace velmora
