// The library tab as a person meets it, over an in-process stand-in: the learning hub with its
// courses (and at 700 wide, the narrow card form), its skeleton while the first page loads, its empty
// view, and a card under the pointer; the templates and the guidelines tabs likewise (the guidelines
// also for a person without a country), and a template's preview.

#include "page_shots.h"

#include "core/common/widgets/paged_list_model.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_document_preview.h"
#include "features/library/presentation/pages/guidelines_page.h"
#include "features/library/presentation/pages/learning_hub_page.h"
#include "features/library/presentation/pages/templates_page.h"
#include "features/library/presentation/widgets/l_template_card.h"
#include "features/library/presentation/widgets/learning_hub_skeleton.h"
#include "core/common/widgets/v_content_skeleton.h"
#include "core/common/widgets/v_tab_bar.h"
#include "features/library/presentation/widgets/template_row.h"

#include "async.h"
#include "http/http_reply.h"
#include "http/reply_gate.h"
#include "library_pages_testbed.h"

#include <QTest>

#include <stdexcept>

namespace velmora::gallery {
namespace {

// Registers the library shots, each through hubShot, which wraps a drive function in a stage that
// creates a LibraryBed, runs the drive and returns the bed to keep it alive. A drive works in a
// fixed order: seed data or hold replies back, open the page and store it in the bed, choose a
// tab, then wait until the list or its placeholder has stopped changing. Seeds and gates come
// before the opening because the page starts its requests from there. Waits go through this
// function, which throws with the awaited thing named, so a state that never comes is not
// pictured.
void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("library shot: ") + what);
    }
}

// The testbed and the page; a first page held back is let go, and answered, before the stand-in stops
// (the page is gone by then, with its window).
struct LibraryBed {
    // Declared first and so destroyed last, after the gate pointer below has been dropped.
    test::LibraryPagesTestbed bed;
    // Null unless a drive holds replies back; the destructor goes by that.
    std::shared_ptr<standin::ReplyGate> held;
    // Not owned. It is null until the drive stores what open returned, and showTab, hub and
    // showCourses use it unchecked, so the page must be opened before they are called.
    LibraryPage* page = nullptr;

    ~LibraryBed()
    {
        if (held) {
            held->open();
            // The state is fetched anew at each poll, because it is replaced as replies arrive.
            // All three loading states are checked, since a held reply may belong to any of the
            // tabs. The result of the wait is ignored: a destructor is no place to throw.
            test::waitUntil([this] {
                const LibraryState* state = bed.library->state().get();
                return !dynamic_cast<const LibraryCoursesLoading*>(state) && !dynamic_cast<const LibraryTemplatesLoading*>(state)
                    && !dynamic_cast<const LibraryGuidelinesLoading*>(state);
            });
        }
    }

    // The tab shown by a click on the bar.
    void showTab(LibraryPage::Tab tab)
    {
        // The enum value serves as the tab's index. tabRect answers in the bar's own coordinates,
        // which are the ones mouseClick expects for that widget.
        QTest::mouseClick(page->tabBar(), Qt::LeftButton, {}, page->tabBar()->tabRect(tab).center());
        QCoreApplication::processEvents();
    }

    // The list's rows faded in and their pictures decoded.
    template <class List>
    void settle(List* list, const LibraryImages& images, const char* what)
    {
        // Both halves are needed: the placeholder goes when there are rows to show, while the
        // graphics effect stays on the view until the fade is over.
        require(test::waitUntil([&] { return list->placeholder() == nullptr && !list->listView()->graphicsEffect(); }), what);
        // repaint paints at once, where update would only queue a paint. The pictures have thus
        // been asked for before the next line polls; otherwise decoding() could be false merely
        // because nothing had started.
        list->listView()->viewport()->repaint();
        require(test::waitUntil([&] { return !images.decoding(); }), "the pictures were never decoded");
    }

    // The placeholder of a list shown, faded in.
    template <class List>
    void settlePlaceholder(List* list, const char* what)
    {
        // The opposite of settle: here the placeholder must exist. It is tested first, so the
        // effect is not read through a null pointer.
        require(test::waitUntil([&] { return list->placeholder() && !list->placeholder()->graphicsEffect(); }), what);
    }

    // Every next call to the records route held back.
    void holdRecords()
    {
        // Call this before the page is opened, or its first requests go out unheld. The gate is
        // kept in the bed so that the destructor can open it.
        held = std::make_shared<standin::ReplyGate>();
        bed.standin.server().routes().deliverNext(QStringLiteral("/api/dataset/call_kw"), standin::Delivery::heldBy(held), 10);
    }

    LearningHubPage* hub() const { return page->learningHub(); }

    // The demo catalogue listed, faded in, its pictures decoded.
    void showCourses()
    {
        // Waits on the number of items in the model, where settle looks for the placeholder to go;
        // the fade is checked in the same way.
        require(test::waitUntil([this] {
                    return hub()->courses().itemCount() > 0 && !hub()->list()->listView()->graphicsEffect();
                }),
                "no course came");
        // A paint asks for the pictures of the cards in view, which are decoded off the UI thread.
        hub()->list()->listView()->viewport()->repaint();
        require(test::waitUntil([this] { return !hub()->images().decoding(); }), "the pictures were never decoded");
    }
};

// Serves the shots of all three tabs despite its name. A drive that passes no sizes gets the two
// defaults, and both themes always apply.
PageShot hubShot(std::function<void(LibraryBed&, QWidget&)> drive, std::vector<QSize> sizes = {QSize(900, 700),
                                                                                             QSize(2560, 1440)})
{
    return {.stage =
                [drive](QWidget& window) {
                    // Made inside the stage, so each run starts from fresh data and what one drive
                    // seeds or holds back cannot reach another.
                    auto bed = std::make_shared<LibraryBed>();
                    drive(*bed, window);
                    return bed;
                },
            .sizes = std::move(sizes),
            .themes = {Brightness::light, Brightness::dark}};
}

const bool hub = addPageShot(QStringLiteral("library"), QStringLiteral("learning_hub"),
                             hubShot(
                                 [](LibraryBed& bed, QWidget& window) {
                                     bed.page = bed.bed.open(window);
                                     bed.showCourses();
                                 },
                                 {QSize(900, 700), QSize(2560, 1440), QSize(700, 900)}));

const bool skeleton = addPageShot(QStringLiteral("library"), QStringLiteral("learning_hub_skeleton"),
                                  hubShot([](LibraryBed& bed, QWidget& window) {
                                      // The gate is in place before the page opens, so the first
                                      // page of courses is caught by it and the skeleton stays up.
                                      bed.held = std::make_shared<standin::ReplyGate>();
                                      bed.bed.standin.server().routes().deliverNext(QStringLiteral("/api/dataset/call_kw"),
                                                                                    standin::Delivery::heldBy(bed.held));
                                      bed.page = bed.bed.open(window);
                                      require(test::waitUntil([&] { return bed.held->waiting() == 1; }), "no request");
                                      // The cast gives null both for no placeholder and for one of
                                      // another type, so the single check below covers the two
                                      // cases.
                                      auto* view = qobject_cast<LearningHubSkeleton*>(bed.hub()->list()->placeholder());
                                      require(view != nullptr, "no skeleton");
                                      // A moment of the sweep where it crosses the cards.
                                      view->cycle().setCurrentTime(LearningHubSkeleton::kCycleMs / 2);
                                      // Paused at half of kCycleMs, so the sweep stands at the
                                      // same place in every capture.
                                      view->cycle().pause();
                                  }));

const bool empty = addPageShot(QStringLiteral("library"), QStringLiteral("learning_hub_empty"),
                               hubShot([](LibraryBed& bed, QWidget& window) {
                                   bed.bed.seedCourses(0);
                                   bed.page = bed.bed.open(window);
                                   // The status is checked as well because the skeleton is a
                                   // placeholder too: a faded-in placeholder alone could be the
                                   // one shown while loading.
                                   require(test::waitUntil([&] {
                                               return bed.hub()->courses().status() == PagingStatus::noItemsFound
                                                   && bed.hub()->list()->placeholder()
                                                   && !bed.hub()->list()->placeholder()->graphicsEffect();
                                           }),
                                           "the empty view never showed");
                               }));

const bool hovered = addPageShot(QStringLiteral("library"), QStringLiteral("learning_hub_hovered_card"),
                                 hubShot([](LibraryBed& bed, QWidget& window) {
                                     bed.page = bed.bed.open(window);
                                     bed.showCourses();
                                     PagedListView* list = bed.hub()->list()->listView();
                                     // Item 1 is the second course, counted from 0. rowOfItem
                                     // turns the item number into a model row, and visualRect
                                     // answers in viewport coordinates, which is why the pointer
                                     // is moved over the viewport and not over the list.
                                     // showCourses has to come first, or there may be no such row.
                                     const QRect row = list->visualRect(list->pagedModel().index(list->pagedModel().rowOfItem(1)));
                                     QTest::mouseMove(list->viewport(), row.center());
                                     QCoreApplication::processEvents();
                                 }));

// Has to stay above the templates and guidelines registrations, whose initializers copy it.
const std::vector<QSize> kWithNarrow = {QSize(900, 700), QSize(2560, 1440), QSize(700, 900)};

const bool templates = addPageShot(QStringLiteral("library"), QStringLiteral("templates"),
                                   hubShot(
                                       [](LibraryBed& bed, QWidget& window) {
                                           bed.page = bed.bed.open(window);
                                           bed.showTab(LibraryPage::templatesTab);
                                           bed.settle(bed.page->templates()->list(), bed.page->templates()->images(),
                                                      "no template came");
                                       },
                                       kWithNarrow));

const bool templatesSkeleton =
    addPageShot(QStringLiteral("library"), QStringLiteral("templates_skeleton"), hubShot([](LibraryBed& bed, QWidget& window) {
                    bed.holdRecords();
                    bed.page = bed.bed.open(window);
                    bed.showTab(LibraryPage::templatesTab);
                    // At least one, not exactly one as for the learning hub: several calls may be
                    // waiting at the gate here.
                    require(test::waitUntil([&] { return bed.held->waiting() >= 1; }), "no request");
                    auto* view = qobject_cast<VContentSkeleton*>(bed.page->templates()->list()->placeholder());
                    require(view != nullptr, "no skeleton");
                    view->cycle().setCurrentTime(VContentSkeleton::kCycleMs / 2);
                    view->cycle().pause();
                }));

const bool templatesEmpty =
    addPageShot(QStringLiteral("library"), QStringLiteral("templates_empty"), hubShot([](LibraryBed& bed, QWidget& window) {
                    // Two names are seeded with an empty second list, which leaves the tab no
                    // template to show.
                    bed.bed.seedTemplates({"Thesis", "Protocol"}, {});
                    bed.page = bed.bed.open(window);
                    bed.showTab(LibraryPage::templatesTab);
                    bed.settlePlaceholder(bed.page->templates()->list(), "the empty view never showed");
                }));

const bool templatePreview = addPageShot(
    QStringLiteral("library"), QStringLiteral("template_preview"), hubShot([](LibraryBed& bed, QWidget& window) {
        bed.page = bed.bed.open(window);
        bed.showTab(LibraryPage::templatesTab);
        bed.settle(bed.page->templates()->list(), bed.page->templates()->images(), "no template came");
        // Takes the first row found under the list view. The settle above matters, as a row widget
        // must exist before it can be found and clicked.
        auto* row = bed.page->templates()->list()->listView()->findChild<TemplateRow*>();
        require(row != nullptr, "no card");
        QTest::mouseClick(row->card()->previewButton(), Qt::LeftButton);
        VDocumentPreview* preview = nullptr;
        // Searched from the top-level window and again at each poll, since the preview may appear
        // some time after the click. Finding it is not enough; its document must be ready as well.
        require(test::waitUntil([&] {
                    preview = window.window()->findChild<VDocumentPreview*>();
                    return preview && preview->status() == VDocumentPreview::Status::ready;
                }),
                "the preview never showed");
        // Brings each open overlay to its final state, so that no opening animation is caught
        // halfway.
        for (PresenterOverlay* overlay : PresenterOverlay::openOver(&window)) {
            overlay->settle();
        }
        // The pages are drawn by a worker thread once laid out.
        QTest::qWait(300);
    }));

const bool guidelines = addPageShot(QStringLiteral("library"), QStringLiteral("guidelines"),
                                    hubShot(
                                        [](LibraryBed& bed, QWidget& window) {
                                            bed.page = bed.bed.open(window);
                                            bed.showTab(LibraryPage::guidelinesTab);
                                            bed.settle(bed.page->guidelines()->list(), bed.page->guidelines()->images(),
                                                       "no guideline came");
                                        },
                                        kWithNarrow));

const bool guidelinesSkeleton =
    addPageShot(QStringLiteral("library"), QStringLiteral("guidelines_skeleton"), hubShot([](LibraryBed& bed, QWidget& window) {
                    // Every first search held back: the categories, the courses, the guidelines.
                    bed.holdRecords();
                    bed.page = bed.bed.open(window);
                    bed.showTab(LibraryPage::guidelinesTab);
                    // With only one or two calls waiting, the guidelines search might not be among
                    // them yet.
                    require(test::waitUntil([&] { return bed.held->waiting() >= 3; }), "no request");
                    auto* view = qobject_cast<VContentSkeleton*>(bed.page->guidelines()->list()->placeholder());
                    require(view != nullptr, "no skeleton");
                    view->cycle().setCurrentTime(VContentSkeleton::kCycleMs / 2);
                    view->cycle().pause();
                }));

const bool guidelinesEmpty =
    addPageShot(QStringLiteral("library"), QStringLiteral("guidelines_empty"), hubShot([](LibraryBed& bed, QWidget& window) {
                    // Seeded before the opening, so the first search already finds nothing.
                    bed.bed.seedInstitutes(0);
                    bed.page = bed.bed.open(window);
                    bed.showTab(LibraryPage::guidelinesTab);
                    bed.settlePlaceholder(bed.page->guidelines()->list(), "the empty view never showed");
                }));

const bool guidelinesNoCountry = addPageShot(
    QStringLiteral("library"), QStringLiteral("guidelines_no_country"), hubShot([](LibraryBed& bed, QWidget& window) {
        // The one change from the plain guidelines shot: no seed is altered, so the empty view
        // comes from the missing country alone.
        bed.bed.forgetCountry();
        bed.page = bed.bed.open(window);
        bed.showTab(LibraryPage::guidelinesTab);
        bed.settlePlaceholder(bed.page->guidelines()->list(), "the empty view never showed");
    }));

} // namespace
} // namespace velmora::gallery
