// The papers panel of an answer over the assistant conversation, as a person meets it: with no paper
// and with several selected, the action sheet on the free plan (only adding to the project, and the
// upgrade banner) and on max, a card under the pointer and a disabled one under the pointer.

#include "page_shots.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/v_full_screen_modal.h"
#include "core/common/widgets/v_articles_card.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/data/paging_controller.h"
#include "features/chat/presentation/pages/chat_room_page.h"
#include "features/chat/presentation/widgets/action_bar.h"
#include "features/chat/presentation/widgets/action_bottom_sheet.h"
#include "features/chat/presentation/widgets/chat_articles.h"
#include "features/chat/presentation/widgets/simple_action_card.h"

#include "async.h"
#include "chat_room_testbed.h"
#include "discuss/assistant_answers.h"
#include "discuss/plan_change.h"

#include <QEnterEvent>
#include <QPointer>
#include <QTest>

#include <stdexcept>

namespace velmora::gallery {
namespace {

// Throws with this page's own prefix, so an error from a shared helper such as openPanel still
// tells which group of shots it came from.
void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("chat papers shot: ") + what);
    }
}

// What a papers shot keeps alive. openPanel fills in the page and the panel, and select() and
// openSheet() then work through them, so it has to run first. Both are guarded pointers because
// the widgets may be deleted before the bed.
struct PapersBed {
    test::ChatRoomTestbed chat;
    QPointer<ChatRoomPage> page;
    QPointer<ChatArticles> panel;
};

// The papers of the stand-in's answer that cites three, as the assistant sends them.
std::vector<Article> answerPapers()
{
    // Passes over answers with fewer than three papers, because the shots pick cards up to index
    // 2. An answer with two papers is skipped, and the first with three or more is used whole.
    for (const standin::AssistantAnswer& answer : standin::assistantAnswers("en_US")) {
        if (answer.papers.size() < 3) {
            continue;
        }
        std::vector<Article> papers;
        for (std::size_t i = 0; i < answer.papers.size(); ++i) {
            const standin::AnswerPaper& paper = answer.papers[i];
            // The id is worked out from the answer, the paper's place in it and the language, so
            // the language has to be the one the answers were asked for in.
            papers.push_back({.id = standin::paperIdOf(answer, i, "en_US"),
                              .title = QString::fromStdString(paper.title),
                              .abstract = QString::fromStdString(paper.abstract),
                              .authors = QString::fromStdString(paper.authors),
                              .publishedDate = QString::fromStdString(paper.publishedDate),
                              .journal = QString::fromStdString(paper.journal),
                              .url = QStringLiteral("https://doi.example.org/") + QString::fromStdString(paper.doi),
                              .state = QStringLiteral("locked"),
                              .qualityTier = QString::fromStdString(paper.qualityTier)});
        }
        return papers;
    }
    // With no such answer the panel would open without cards, and select() would have nothing to
    // click.
    return {};
}

// Settles every overlay open over the window, then lets the pending events run, so that clicks and
// checks that follow meet widgets already in place.
void settle(QWidget& window)
{
    for (PresenterOverlay* overlay : PresenterOverlay::openOver(&window)) {
        overlay->settle();
    }
    QCoreApplication::processEvents();
}

// The assistant conversation on the plan with the panel open over it.
void openPanel(PapersBed& bed, QWidget& window, const std::string& plan)
{
    // The plan is changed before the configuration is loaded and the page opened; in another order
    // they could still be working with the previous plan.
    standin::changePlan(bed.chat.standin.server().records(), bed.chat.standin.server().bus(), bed.chat.partnerId, plan);
    test::await(bed.chat.configuration->loadConfigurations());
    bed.page = bed.chat.open(window, {.isBot = true});
    // Waits for the channel, for the page to stop loading and for the first page of messages to
    // leave its loading status. The last check asks only that loading has ended, not that messages
    // came.
    require(test::waitUntil([&bed] {
                return bed.page->state().channel() && !bed.page->state().isLoading()
                    && bed.page->state().pagingController().status() != PagingStatus::loadingFirstPage;
            }),
            "the conversation never opened");
    // The send callback holds the address of the page's state, so it may be called only while the
    // page exists. The panel is opened over that same page.
    auto* panel = new ChatArticles(answerPapers(),
                                   [state = &bed.page->state()](ChatRoomPageState::Send send) { state->sendMessage(std::move(send)); },
                                   {.configuration = bed.chat.configuration});
    bed.panel = panel;
    // The modal's result is dropped, but the task still needs a receiver. With the page as
    // context, the callback is not called once the page is gone, which is why this bed needs no
    // destructor to await it.
    QCoro::connect(vFullScreenModal(bed.page, panel), bed.page.data(), [](const std::any&) {});
    settle(window);
}

// Selects by clicking, in the order given, so the cards go through the same handling as under a
// person's hand. The indexes count from zero.
void select(PapersBed& bed, std::initializer_list<std::size_t> papers)
{
    for (const std::size_t index : papers) {
        VArticlesCard* card = bed.panel->cards().at(index);
        // Clicks halfway across and 12 pixels below the top edge, not in the middle of the card: a
        // card 300 wide is hit at (150, 12).
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 12));
    }
}

// Presses the panel's actions button and returns the sheet that the panel then reports. The shots
// select their papers first, as the sheet is opened for the current selection.
ActionBottomSheet* openSheet(PapersBed& bed, QWidget& window)
{
    QTest::mouseClick(bed.panel->actionBar()->actionsButton(), Qt::LeftButton);
    settle(window);
    require(bed.panel->actionSheet() != nullptr, "the action sheet never opened");
    return bed.panel->actionSheet();
}

// The pointer over a card, its growth run to its end.
void hover(SimpleActionCard* card)
{
    const QPointF inside(card->width() / 2.0, card->height() / 2.0);
    // The event is made by hand and sent straight to the card, so the shot does not depend on
    // where the real pointer is. The local point also stands in for the scene position.
    QEnterEvent enter(inside, inside, card->mapToGlobal(inside));
    QCoreApplication::sendEvent(card, &enter);
    // Moved to its end only after the enter event has been handled, because the card has to react
    // to the pointer first. Jumping there avoids catching the card half grown.
    card->hoverAnimation().setCurrentTime(SimpleActionCard::kAnimationMs);
}

PageShot shot(std::function<void(PapersBed&, QWidget&)> drive)
{
    return {.stage =
                [drive](QWidget& window) {
                    auto bed = std::make_shared<PapersBed>();
                    drive(*bed, window);
                    return std::shared_ptr<void>(bed);
                },
            .themes = {Brightness::light, Brightness::dark}};
}

const bool none = addPageShot(QStringLiteral("chat_papers"), QStringLiteral("panel_none_selected"),
                              shot([](PapersBed& bed, QWidget& window) { openPanel(bed, window, "max"); }));

const bool several = addPageShot(QStringLiteral("chat_papers"), QStringLiteral("panel_several_selected"),
                                 shot([](PapersBed& bed, QWidget& window) {
                                     openPanel(bed, window, "max");
                                     // Picks the third paper and then the first, leaving the one
                                     // between them unselected, so both states of a card are in
                                     // the picture.
                                     select(bed, {2, 0});
                                 }));

const bool free = addPageShot(QStringLiteral("chat_papers"), QStringLiteral("sheet_free"), shot([](PapersBed& bed, QWidget& window) {
    openPanel(bed, window, "free");
    select(bed, {0, 1});
    openSheet(bed, window);
}));

const bool max = addPageShot(QStringLiteral("chat_papers"), QStringLiteral("sheet_max"), shot([](PapersBed& bed, QWidget& window) {
    openPanel(bed, window, "max");
    select(bed, {0, 1});
    openSheet(bed, window);
}));

const bool hovered = addPageShot(QStringLiteral("chat_papers"), QStringLiteral("card_hovered"), shot([](PapersBed& bed, QWidget& window) {
    openPanel(bed, window, "max");
    // Two papers are selected before the sheet opens, so there is something to compare.
    select(bed, {0, 1});
    hover(openSheet(bed, window)->card(ArticleAction::compare));
}));

const bool disabled = addPageShot(QStringLiteral("chat_papers"), QStringLiteral("card_disabled_hovered"),
                                  shot([](PapersBed& bed, QWidget& window) {
                                      // The free plan is what leaves the summarize card disabled;
                                      // the pointer goes through the same steps as in the shot
                                      // above.
                                      openPanel(bed, window, "free");
                                      select(bed, {0});
                                      hover(openSheet(bed, window)->card(ArticleAction::summarize));
                                  }));

} // namespace
} // namespace velmora::gallery
