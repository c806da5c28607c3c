/*
 * Shows the guidelines of the signed-in person's country in a scrolling list, read page by page.
 * The list asks fetchGuidelines for a key, which is turned into a server page and sent to
 * LibraryBloc as an event; handleState then puts the answer into controller_, which feeds the
 * list. pageOfKey_ links the two numberings, the controller's keys and the server's pages counted
 * from 0. The country is read once, when the page is made; without one no request is sent and the
 * empty view leads to the profile instead.
 */
#include "features/library/presentation/pages/guidelines_page.h"

#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/bloc/library_bloc.h"
#include "features/library/presentation/widgets/guideline_row.h"
#include "features/library/presentation/widgets/l_guideline_card.h"
#include "core/common/widgets/v_content_skeleton.h"
#include "features/library/presentation/widgets/library_title_block.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/common/layout/v_blank_layout.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/data/update_paging_controller.h"
#include "core/error/failure_text.h"
#include "core/route/app_router.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kIllustrationWidth = 150;
constexpr int kSkeletonGap = 5;

// The placeholder institute of the loading view.
Guideline placeholderGuideline()
{
    return {.id = 1, .name = QStringLiteral("University of the Twin Lakes and Highlands Faculty of Medicine"), .image1920 = {}};
}

// The country of the person signed in when the tab is made; none for a person without one.
std::optional<QString> countryOf(const AppUserCubit& users)
{
    // The cast gives null for any state other than signed in. The tests then run from the outside
    // in, so the partner and the country code are each checked before they are read.
    const auto* signedIn = dynamic_cast<const AppUserSignedIn*>(users.state().get());
    if (!signedIn || !signedIn->user.partner || !signedIn->user.partner->countryCode) {
        return std::nullopt;
    }
    // A code of spaces only counts as no country, while " FR " is used as "FR".
    const QString code = signedIn->user.partner->countryCode->trimmed();
    return code.isEmpty() ? std::nullopt : std::optional<QString>(code);
}

} // namespace

// countryCode_ and images_ are built from dependencies_, so it must be declared before them in the
// class: members are set up in the order of their declaration, not of this list.
GuidelinesPage::GuidelinesPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), dependencies_(std::move(dependencies)), countryCode_(countryOf(*dependencies_.users)),
      images_(dependencies_.images)
{
    VLiveRows<Guideline, GuidelineRow> rows{
        .make = [this] { return new GuidelineRow(images_, dependencies_.downloads); },
        .bind = [](GuidelineRow& row, const Guideline& guideline, int index) { row.show(guideline, index); },
    };
    // The callbacks capture the page and are called later, whenever the list needs them, so the
    // list must not outlive the page.
    VInfiniteScrollingOptions options{
        .fetchPage = [this](PageFetch fetch) { fetchGuidelines(fetch); },
        .showSkeleton = true,
        .firstPageProgressBuilder = [this] { return makeSkeleton(); },
        .noItemsFoundBuilder = [this] { return makeEmptyView(); },
    };
    list_ = new VInfiniteScrolling(controller_, std::move(rows), std::move(options), *dependencies_.connectivity);
    keepTranslated(list_, [this](const AppLocalizations& texts) {
        list_->listView()->setAccessibleName(texts.library().libraryTabGuidelines());
    });
    // A picture that arrives late changes no record, so the visible rows are repainted here to
    // show it. With list_ as the context, Qt ends the connection when the list is destroyed, and
    // the lambda never touches a dead one.
    connect(&images_, &LibraryImages::ready, list_, [this] { list_->listView()->viewport()->update(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VBlankLayout(list_, 0, 0, dependencies_.connectivity));
}

GuidelinesPage::~GuidelinesPage() = default;

// Every call ends in one of three ways: an empty last page when there is no country, nothing for a
// key without a known page, or an event added to the bloc.
void GuidelinesPage::fetchGuidelines(PageFetch fetch)
{
    if (!countryCode_) {
        // Nothing to ask for: the empty view asks the person to add a country.
        controller_.appendLastPage({});
        return;
    }
    if (fetch.pageKey == controller_.firstPageKey()) {
        // The list asks for its first page only once it has emptied itself.
        pageOfKey_ = {{fetch.pageKey, 0}};
    }
    // A key is known only if it is the first one or if handleState recorded it after the page
    // before. Any other key, such as one from before the map was reset, has no page to ask for.
    const auto found = pageOfKey_.find(fetch.pageKey);
    if (found == pageOfKey_.end()) {
        return;
    }
    // Kept for handleState: the answer names the server's page, but the controller has to be
    // updated under its own key.
    requestedKey_ = fetch.pageKey;
    const auto event = std::make_shared<const LibraryGetGuidelines>(*countryCode_, found->second, fetch.force);
    // The binding is made before the event is added, so no state of this request can be missed. It
    // follows this event's operation id, which leaves out the answers to other screens.
    answers_ = dependencies_.library->bindOwn(
        this, event->operationId(), [this](const std::shared_ptr<const LibraryState>& state) { handleState(*state); });
    dependencies_.library->add(event);
}

// Only the two end states matter here. The loading state passes through without effect, as the
// list shows its own skeleton for the first page.
void GuidelinesPage::handleState(const LibraryState& state)
{
    if (const auto* loaded = dynamic_cast<const LibraryGuidelinesSuccess*>(&state)) {
        const QList<Guideline> page(loaded->guidelines.begin(), loaded->guidelines.end());
        // This has to come before the next key is read, as it is what moves the controller on. A
        // full page is told from a last one with kLibraryPageSize, the size the lists are read in.
        updatePagingController(controller_, page, kLibraryPageSize, requestedKey_);
        // There is no next key after the last page, so nothing is recorded then. Otherwise the new
        // key is tied to the page after the one answered: an answer for page 2 ties it to page 3.
        if (const std::optional<int> next = controller_.nextPageKey()) {
            pageOfKey_[*next] = loaded->page + 1;
        }
    } else if (const auto* failed = dynamic_cast<const LibraryGuidelinesFailure*>(&state)) {
        processPagingControllerError(controller_, failureText(failed->failure, l10n(this)));
    }
}

// Builds the loading view from the same title block and card widget types the tab uses, filled
// with a made-up institute, so no server data is needed.
QWidget* GuidelinesPage::makeSkeleton()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSkeletonGap);
    column->addWidget(guidelinesTitleBlock());
    for (int card = 0; card < kPlaceholderCards; ++card) {
        auto* placeholder = new LGuidelineCard(images_, dependencies_.downloads);
        placeholder->show(placeholderGuideline());
        column->addWidget(placeholder);
    }
    return new VContentSkeleton(content);
}

// The list calls this when it has no items, which happens in two cases: the country has no
// guidelines, or there is no country and fetchGuidelines added an empty last page. countryCode_
// tells them apart, and only the second offers the button.
QWidget* GuidelinesPage::makeEmptyView()
{
    if (countryCode_) {
        auto* empty = new VNoContent({.illustration = new VSvgPicture(QStringLiteral(":/svgs/guidelines.svg"), kIllustrationWidth)});
        keepTranslated(empty, [empty](const AppLocalizations& texts) {
            empty->setTitle(texts.library().libraryGuidelinesEmptyTitle());
            empty->setSubtitle(texts.library().libraryGuidelinesEmptySubtitle());
        });
        return empty;
    }
    // The button starts without a label; keepTranslated below sets it together with the title and
    // the subtitle.
    auto* edit = new VElevatedButton(QString(), [this] {
        // The router is looked up at the click, not when the button is made. Without one the click
        // does nothing.
        if (AppRouter* router = AppRouter::of(this)) {
            [[maybe_unused]] auto opened = router->push(QStringLiteral("/edit-profile"));
        }
    });
    edit->setObjectName(QStringLiteral("editProfile"));
    auto* empty = new VNoContent(
        {.illustration = new VSvgPicture(QStringLiteral(":/svgs/guidelines.svg"), kIllustrationWidth), .action = edit});
    keepTranslated(empty, [empty, edit](const AppLocalizations& texts) {
        empty->setTitle(texts.library().libraryGuidelinesEmptyTitle());
        empty->setSubtitle(texts.library().libraryGuidelinesNoCountry());
        edit->setText(texts.library().libraryGuidelinesEditProfile());
    });
    return empty;
}

} // namespace velmora
