// The project's papers tab over an in-process stand-in: the demo project's papers listed, the placeholder cards while the first page loads, the invitation of a project
// without papers; and a paper's own page, its references and abstract collapsed, then both unfolded.

#include "page_shots.h"

#include "features/project/presentation/widgets/project_article_detail/article_references.h"
#include "features/project/presentation/widgets/project_articles/papers_empty_view.h"

#include "features/project/presentation/widgets/project_articles/paper_row.h"

#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_articles_card.h"
#include "core/common/widgets/v_overlapping_avatar.h"
#include "core/common/widgets/v_content_skeleton.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_truncate_text.h"

#include "async.h"
#include "http/reply_gate.h"
#include "project_papers_bed.h"

#include <QBoxLayout>
#include <QTest>

#include <stdexcept>

namespace velmora::gallery {
namespace {

void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("project papers shot: ") + what);
    }
}

// The bed and the tab; a first page held back is let go, and answered, before the stand-in stops.
struct PapersBed {
    // Declared first and so destroyed last, after the gate.
    test::ProjectPapersBed bed;
    std::shared_ptr<standin::ReplyGate> held;
    // Not owned by the bed; null until a shot opens the tab, and left null by the shots of a
    // single paper.
    ProjectArticlesPage* tab = nullptr;

    ~PapersBed()
    {
        if (held) {
            held->open();
            test::waitUntil([this] { return !dynamic_cast<const ProjectGetArticlesLoading*>(bed.projects->state().get()); });
        }
    }
};

// Unlike a wrapper that opens the page itself, this one hands over an untouched bed, so each
// function can prepare the answers before the first request. The function is captured by value, as
// the stage runs after this call has returned. If it throws, the bed is released on the way out
// and its destructor still frees a held answer.
PageShot papersShot(std::function<void(PapersBed&, QWidget&)> drive)
{
    return {.stage =
                [drive](QWidget& window) {
                    auto bed = std::make_shared<PapersBed>();
                    drive(*bed, window);
                    return bed;
                },
            .themes = {Brightness::light, Brightness::dark}};
}

// A paper of the demo project with an abstract long enough to be cut.
Article longPaper(test::ProjectPapersBed& bed)
{
    // Done before the papers are read, so the copy taken below comes from the list as it stands
    // afterwards.
    bed.resolvePictures();
    Article paper = bed.serverPapers().front();
    paper.abstract = QStringLiteral(
        "<p>We study how access to <b>mobile money</b> changes the savings of rural households in Kenya. Using a panel of "
        "2,400 households surveyed in 2014, 2017 and 2020, we compare households that live within walking distance of a "
        "mobile money agent with those that do not, before and after the expansion of the agent network.</p>"
        "<p>Households near an agent hold 21 % more savings three years later, mostly as mobile balances and in savings "
        "groups rather than livestock. The effect is strongest for households headed by women and for those whose income "
        "depends on a single harvest, which suggests that mobile money lowers the cost of keeping small, frequent "
        "deposits safe. We find no change in borrowing from moneylenders, but transfers received from relatives after a "
        "bad harvest are larger and arrive sooner. We discuss what these results mean for the design of agent networks "
        "and for rural financial inclusion policies, and we publish our survey instruments.</p>");
    return paper;
}

// Builds the page directly from a paper, without going through the tab, so bed.tab stays null
// here. Returns once the page is fully faded in, ready to be clicked.
ProjectArticleDetailPage* openPaper(PapersBed& bed, QWidget& window)
{
    auto* page = new ProjectArticleDetailPage(longPaper(bed.bed), {.server = bed.bed.service, .connectivity = bed.bed.connectivity});
    // The layout makes the window the page's parent, which then deletes it; the returned pointer
    // is not to be deleted. The window must already have a box layout, because the cast gives null
    // for another kind. The stretch of 1 lets the page take the free space.
    qobject_cast<QBoxLayout*>(window.layout())->addWidget(page, 1);
    // Skips the fade instead of sitting through it; the wait that follows makes sure the animation
    // has stopped and not merely reached its last value.
    page->fade().setCurrentTime(ProjectArticleDetailPage::kFadeMs);
    require(test::waitUntil([page] { return page->fade().state() == QAbstractAnimation::Stopped; }), "the fade never ended");
    return page;
}

const bool list = addPageShot(QStringLiteral("project_papers"), QStringLiteral("list"),
                              papersShot([](PapersBed& bed, QWidget& window) {
                                  // Comes before the tab opens, so the first page of papers is
                                  // already requested with the pictures resolved.
                                  bed.bed.resolvePictures();
                                  bed.tab = bed.bed.openTab(window);
                                  require(bed.tab != nullptr, "no tab");
                                  VInfiniteScrolling* papers = bed.tab->list();
                                  require(test::waitUntil([&] {
                                              // Each condition rules out a different early
                                              // picture: the placeholder still up, the list still
                                              // fading in, or a list in place whose rows have no
                                              // widgets yet.
                                              return papers->placeholder() == nullptr && !papers->listView()->graphicsEffect()
                                                  && papers->listView()->liveRowWidgetCount() > 0;
                                          }),
                                          "the papers never faded in");
                                  // The cards' pictures are fetched from the stand-in and decoded off the UI thread.
                                  require(test::waitUntil([&] {
                                              // Runs after the wait for row widgets, since with no
                                              // avatars found the loop would report success at
                                              // once. Hidden avatars are passed over. Only the
                                              // loading status holds the shot back: with three
                                              // circles of which one is still loading, the poll
                                              // answers false and tries again.
                                              for (auto* avatar : papers->listView()->findChildren<VOverlappingAvatar*>()) {
                                                  for (int circle = 0; circle < avatar->circles(); ++circle) {
                                                      if (avatar->isVisible() && avatar->status(circle) == ViewImage::Status::loading) {
                                                          return false;
                                                      }
                                                  }
                                              }
                                              return true;
                                          }),
                                          "the pictures never came");
                              }));

const bool skeleton = addPageShot(QStringLiteral("project_papers"), QStringLiteral("skeleton"),
                                  papersShot([](PapersBed& bed, QWidget& window) {
                                      // Read before the gate is set: a request made here on the
                                      // held route would use up the one held answer meant for the
                                      // papers.
                                      const Project project = bed.bed.project();
                                      bed.held = std::make_shared<standin::ReplyGate>();
                                      bed.bed.standin.server().routes().deliverNext(QStringLiteral("/api/dataset/call_kw"),
                                                                                    standin::Delivery::heldBy(bed.held));
                                      bed.tab = bed.bed.openTab(window, project);
                                      require(bed.tab != nullptr, "no tab");
                                      require(test::waitUntil([&] { return bed.held->waiting() == 1; }), "no request");
                                      // The cast also gives null when the placeholder is missing
                                      // or is another widget, so one check covers these cases.
                                      auto* view = qobject_cast<VContentSkeleton*>(bed.tab->list()->placeholder());
                                      require(view != nullptr, "no skeleton");
                                      // Fixes the animated placeholder halfway through its cycle.
                                      // Without the pause it would move on after the stage
                                      // returns, and two runs could give different pictures.
                                      view->cycle().setCurrentTime(VContentSkeleton::kCycleMs / 2);
                                      view->cycle().pause();
                                  }));

const bool empty = addPageShot(QStringLiteral("project_papers"), QStringLiteral("empty"),
                               papersShot([](PapersBed& bed, QWidget& window) {
                                   // An empty list must be in place before the tab opens and asks
                                   // for its first page.
                                   bed.bed.seedPapers({});
                                   bed.tab = bed.bed.openTab(window);
                                   require(bed.tab != nullptr, "no tab");
                                   require(test::waitUntil([&] {
                                               auto* view = qobject_cast<PapersEmptyView*>(bed.tab->list()->placeholder());
                                               // The view must be the current placeholder and have
                                               // lost its fade effect; a null placeholder simply
                                               // makes the poll try again.
                                               return view && !view->graphicsEffect();
                                           }),
                                           "the empty view never showed");
                               }));

const bool detail = addPageShot(QStringLiteral("project_papers"), QStringLiteral("detail"),
                                papersShot([](PapersBed& bed, QWidget& window) { openPaper(bed, window); }));

const bool detailExpanded = addPageShot(QStringLiteral("project_papers"), QStringLiteral("detail_expanded"),
                                        papersShot([](PapersBed& bed, QWidget& window) {
                                            ProjectArticleDetailPage* page = openPaper(bed, window);
                                            // The long abstract set by longPaper is what gives
                                            // this toggle hidden text to unfold.
                                            QTest::mouseClick(page->abstractText()->toggle(), Qt::LeftButton);
                                            QTest::mouseClick(page->references()->toggle(), Qt::LeftButton);
                                            require(page->references()->showsAll(), "the references stayed collapsed");
                                        }));

} // namespace
} // namespace velmora::gallery
