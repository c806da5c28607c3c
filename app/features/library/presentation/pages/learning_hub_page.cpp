/*
 * Lists courses as painted rows in a paged list and turns the list's page requests into
 * LibraryBloc events. The list calls fetchCourses with a key, which pageOfKey_ translates into a
 * page number. The answer to that event comes back through handleState, which fills or fails
 * controller_. Adding a page also records the page number of the next key, so pages must be asked
 * for in the order the controller hands out keys. A tap on a row leads to openCourse.
 */
#include "features/library/presentation/pages/learning_hub_page.h"

#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/bloc/library_bloc.h"
#include "features/library/presentation/widgets/learning_hub_skeleton.h"

#include "core/common/layout/v_blank_layout.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/data/update_paging_controller.h"
#include "core/error/failure_text.h"
#include "core/route/app_router.h"
#include "core/route/route_extra.h"
#include "core/theme/theme_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kIllustrationWidth = 150;

} // namespace

LearningHubPage::LearningHubPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), dependencies_(std::move(dependencies)), images_(dependencies_.images)
{
    // The rows are drawn by rows_ and are not widgets of their own. Height, estimate and paint
    // take the device type from the window's width and the texts from the widget's language, so a
    // row is measured on the same terms as it is drawn.
    VPagedRows<Course> rows{
        .height = [this](const Course& course, int index, int width) {
            return rows_.height(course, index, width, deviceTypeFor(windowWidth(this)), l10n(this).library(),
                                appTheme(this));
        },
        // The cards' rich descriptions are laid out only as they come into view.
        .estimate = [this](const Course&, int index, int width) {
            return rows_.estimate(index, width, deviceTypeFor(windowWidth(this)), l10n(this).library());
        },
        .paint = [this](QPainter& painter, const VPagedRowContext& row, const Course& course, int index) {
            rows_.paint(painter, row.rect, course, index, deviceTypeFor(windowWidth(row.widget)), row.hovered,
                        l10n(row.widget).library(), row.theme, row.widget->devicePixelRatioF());
        },
        .onTap = [this](const Course& course, int) { openCourse(course); },
        .tooltip = [](const Course& course, int) { return course.displayName; },
        .cursor = Qt::PointingHandCursor,
    };
    // The callbacks capture this and run later, so they read card_, controller_ and the current
    // language at the time of the call.
    VInfiniteScrollingOptions options{
        .fetchPage = [this](PageFetch fetch) { fetchCourses(fetch); },
        .name = &LibraryTexts::libraryTabLearningHub,
        .showSkeleton = true,
        .firstPageProgressBuilder = [this] { return new LearningHubSkeleton(card_); },
        .noItemsFoundBuilder =
            [] {
                auto* empty = new VNoContent(
                    {.illustration = new VSvgPicture(QStringLiteral(":/svgs/library.svg"), kIllustrationWidth)});
                keepTranslated(empty, [empty](const AppLocalizations& texts) {
                    empty->setTitle(texts.library().libraryHubEmptyTitle());
                    empty->setSubtitle(texts.library().libraryHubEmptySubtitle());
                });
                return empty;
            },
    };
    list_ = new VInfiniteScrolling(controller_, std::move(rows), std::move(options), *dependencies_.connectivity);
    // Painted rows hold no labels that could translate themselves, so a change of language needs a
    // repaint of the viewport.
    keepTranslated(list_, [this](const AppLocalizations&) { list_->listView()->viewport()->update(); });
    // A picture that becomes ready after its row was drawn shows up through this repaint.
    connect(&images_, &LibraryImages::ready, list_, [this] { list_->listView()->viewport()->update(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VBlankLayout(list_, 0, 0, dependencies_.connectivity));
}

LearningHubPage::~LearningHubPage() = default;

void LearningHubPage::fetchCourses(PageFetch fetch)
{
    if (fetch.pageKey == controller_.firstPageKey()) {
        // The list asks for its first page only once it has emptied itself.
        pageOfKey_ = {{fetch.pageKey, 0}};
    }
    // A key that no loaded page has announced has no page number, so nothing is requested for it.
    const auto found = pageOfKey_.find(fetch.pageKey);
    if (found == pageOfKey_.end()) {
        return;
    }
    // Kept for handleState, because the answer carries a page number while the controller needs
    // the key the page was asked under.
    requestedKey_ = fetch.pageKey;
    const auto event = std::make_shared<const LibraryGetCourses>(found->second, fetch.force);
    // Bound by the event's own id before the event is added, so an answer cannot come before there
    // is someone to take it. Assigning answers_ replaces the binding of the request before.
    answers_ = dependencies_.library->bindOwn(
        this, event->operationId(), [this](const std::shared_ptr<const LibraryState>& state) { handleState(*state); });
    dependencies_.library->add(event);
}

void LearningHubPage::handleState(const LibraryState& state)
{
    if (const auto* loaded = dynamic_cast<const LibraryCoursesSuccess*>(&state)) {
        const QList<Course> page(loaded->courses.begin(), loaded->courses.end());
        updatePagingController(controller_, page, kLibraryPageSize, requestedKey_);
        // With the map at {0: 0}, an answer for page 0 that leaves the next key at 20 adds 20: 1,
        // and the fetch for key 20 then asks for page 1. After the last page there is no next key
        // and the map stays as it is.
        if (const std::optional<int> next = controller_.nextPageKey()) {
            pageOfKey_[*next] = loaded->page + 1;
        }
    } else if (const auto* failed = dynamic_cast<const LibraryCoursesFailure*>(&state)) {
        processPagingControllerError(controller_, failureText(failed->failure, l10n(this)));
    }
}

void LearningHubPage::openCourse(const Course& course)
{
    // Without a router above this widget a tap does nothing.
    if (AppRouter* router = AppRouter::of(this)) {
        [[maybe_unused]] auto opened = router->push(QStringLiteral("/course-details"), RouteExtra::of(course));
    }
}

} // namespace velmora
