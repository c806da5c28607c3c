// The library tab as a person meets it, over an in-process stand-in: the learning hub with its
// courses (and at 700 wide, the narrow card form), its skeleton while the first page loads, its empty
// view, and a card under the pointer.

#include "page_shots.h"

#include "core/common/widgets/paged_list_model.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "features/library/presentation/pages/learning_hub_page.h"
#include "features/library/presentation/widgets/learning_hub_skeleton.h"

#include "async.h"
#include "http/http_reply.h"
#include "http/reply_gate.h"
#include "library_pages_testbed.h"

#include <QTest>

#include <stdexcept>

namespace velmora::gallery {
namespace {

void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("library shot: ") + what);
    }
}

// The testbed and the page; a first page held back is let go, and answered, before the stand-in stops
// (the page is gone by then, with its window).
struct LibraryBed {
    test::LibraryPagesTestbed bed;
    std::shared_ptr<standin::ReplyGate> held;
    LibraryPage* page = nullptr;

    ~LibraryBed()
    {
        if (held) {
            held->open();
            test::waitUntil([this] { return !dynamic_cast<const LibraryCoursesLoading*>(bed.library->state().get()); });
        }
    }

    LearningHubPage* hub() const { return page->learningHub(); }

    // The demo catalogue listed, faded in, its pictures decoded.
    void showCourses()
    {
        require(test::waitUntil([this] {
                    return hub()->courses().itemCount() > 0 && !hub()->list()->listView()->graphicsEffect();
                }),
                "no course came");
        // A paint asks for the pictures of the cards in view, which are decoded off the UI thread.
        hub()->list()->listView()->viewport()->repaint();
        require(test::waitUntil([this] { return !hub()->images().decoding(); }), "the pictures were never decoded");
    }
};

PageShot hubShot(std::function<void(LibraryBed&, QWidget&)> drive, std::vector<QSize> sizes = {QSize(900, 700),
                                                                                             QSize(2560, 1440)})
{
    return {.stage =
                [drive](QWidget& window) {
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
                                      bed.held = std::make_shared<standin::ReplyGate>();
                                      bed.bed.standin.server().routes().deliverNext(QStringLiteral("/api/dataset/call_kw"),
                                                                                    standin::Delivery::heldBy(bed.held));
                                      bed.page = bed.bed.open(window);
                                      require(test::waitUntil([&] { return bed.held->waiting() == 1; }), "no request");
                                      auto* view = qobject_cast<LearningHubSkeleton*>(bed.hub()->list()->placeholder());
                                      require(view != nullptr, "no skeleton");
                                      // A moment of the sweep where it crosses the cards.
                                      view->cycle().setCurrentTime(LearningHubSkeleton::kCycleMs / 2);
                                      view->cycle().pause();
                                  }));

const bool empty = addPageShot(QStringLiteral("library"), QStringLiteral("learning_hub_empty"),
                               hubShot([](LibraryBed& bed, QWidget& window) {
                                   bed.bed.seedCourses(0);
                                   bed.page = bed.bed.open(window);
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
                                     const QRect row = list->visualRect(list->pagedModel().index(list->pagedModel().rowOfItem(1)));
                                     QTest::mouseMove(list->viewport(), row.center());
                                     QCoreApplication::processEvents();
                                 }));

} // namespace
} // namespace velmora::gallery
