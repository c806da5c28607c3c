// The papers panel over a real conversation with the stand-in: opened on the papers of an answer the
// paper agent gave, driven with clicks and keys. Selecting, clearing and selecting in another order
// hands the conversation the ids in selection order; each action posts its type with the request in
// the window's language and closes the sheet and the panel; on the free plan only adding to the
// project can be chosen, and the papers then are the project's; without a send both close and
// nothing is posted; under the research agent the request waits the countdown; a disabled card
// ignores clicks and keys.

#include "features/chat/presentation/widgets/chat_articles.h"

#include "core/common/layout/v_layout.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/v_full_screen_modal.h"
#include "core/common/widgets/v_articles_card.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_button.h"
#include "core/data/box_store.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "features/chat/presentation/widgets/action_bar.h"
#include "features/chat/presentation/widgets/action_bottom_sheet.h"
#include "features/chat/presentation/widgets/simple_action_card.h"
#include "features/project/presentation/bloc/project_bloc.h"
#include "discuss/assistant_answers.h"
#include "discuss/plan_change.h"
#include "records/record_store.h"

#include "async.h"
#include "chat_room_testbed.h"
#include "project_bloc_fixture.h"
#include "themed_window.h"

#include <QTest>

#include <set>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// A question the stand-in's assistant answers with at least three papers.
std::string questionWithThreePapers()
{
    // The answer depends on the text of the question, so a number is appended and raised until the
    // answer has enough papers. The loop has no upper limit and ends only when such a question is
    // found.
    for (int i = 0;; ++i) {
        const std::string question = "Which papers should I read first? " + std::to_string(i);
        if (standin::answerFor(question, "en_US").papers.size() >= 3) {
            return question;
        }
    }
}

// Runs a whole conversation against an in-process server. A test usually calls openConversation,
// gets papers from paperAgentAnswer or makes its own, then goes through openPanel, clickCard and
// openSheet. Requests are judged by what the server received in posts, and closing by the number
// of overlays still open over the window.
class ChatArticlesTest : public ::testing::Test {
protected:
    explicit ChatArticlesTest(const QString& language = QStringLiteral("en")) : window(Brightness::light, language)
    {
        // Registered before any page is opened, so each message posted during the test is
        // recorded, including the question put to the paper agent. Tests therefore compare with a
        // count taken just before their action, not with zero.
        bed.standin.server().routes().observe("mail/message/post",
                                              [this](const standin::Json& params) { posts.push_back(params); });
    }

    standin::RecordStore& records() { return bed.standin.server().records(); }

    // The assistant conversation on the plan, open with its agents and the plan read.
    void openConversation(const std::string& plan)
    {
        // The plan has to change on the server before the configurations are read, or the page
        // would open with the former plan and the wait below would not see the requested one.
        standin::changePlan(records(), bed.standin.server().bus(), bed.partnerId, plan);
        await(bed.configuration->loadConfigurations());
        page = bed.open(window, {.isBot = true});
        ASSERT_TRUE(window.showReady());
        // Later steps need all of this at once: agents to select from, a plan that decides which
        // actions are enabled, and a project to add papers to. Going on earlier would make the
        // results depend on timing.
        ASSERT_TRUE(waitUntil([&] {
            return state().channel() && !state().isLoading() && !state().agents().empty()
                && state().package() == QString::fromStdString(plan) && state().hasProject();
        })) << "the conversation never got ready";
    }

    // Usable only after openConversation, since page is null until then.
    ChatRoomPageState& state() { return page->state(); }

    void selectAgent(const QString& slug)
    {
        for (const ChatAgent& agent : state().agents()) {
            if (agent.slug == slug) {
                state().updateAgent(agent);
            }
        }
        // An unknown slug matches nothing in the loop and leaves the former agent selected, which
        // is caught here instead of in some later check.
        ASSERT_TRUE(state().selectedAgent() && state().selectedAgent()->slug == slug);
    }

    // Every message this screen sent went (the server's answer replaced it).
    bool allSent()
    {
        // Also true when there is no status at all, so it means that nothing is pending or failed,
        // not that something was sent.
        return std::all_of(state().messageStatuses().begin(), state().messageStatuses().end(),
                           [](const auto& status) { return status.second == MessageStatus::sent; });
    }

    // Every tick of the countdown that runs.
    void finishCountdown()
    {
        // Fires the timer by hand until it reports that nothing is left, so no test waits in real
        // time. Without a timer the loop ends at once, which lets callers use it under agents that
        // have no countdown.
        while (bed.countdownTimer && bed.countdownTimer->fire()) {
        }
    }

    // Asks the paper agent a question and waits for its answer's papers.
    std::vector<Article> paperAgentAnswer()
    {
        selectAgent(QStringLiteral("nerith"));
        const std::size_t postsBefore = posts.size();
        // The conversation may hold earlier answers with papers; this one is new.
        std::set<qint64> earlier;
        // Ids are remembered before sending, so an older answer with three papers cannot be taken
        // for the reply to this question.
        for (const Message& message : state().pagingController().items()) {
            earlier.insert(message.id);
        }
        state().sendMessage({.message = QString::fromStdString(questionWithThreePapers())});
        finishCountdown();
        std::vector<Article> papers;
        // The papers are copied out of the message, so they stay valid when the message list
        // changes later.
        const bool answered = waitUntil([&] {
            for (const Message& message : state().pagingController().items()) {
                if (message.articles.size() >= 3 && !earlier.contains(message.id)) {
                    papers = message.articles;
                    return true;
                }
            }
            return false;
        });
        // EXPECT is used because the ASSERT macros need a function that returns void; after a
        // failure the returned list is empty and the caller's own size check stops the test.
        EXPECT_TRUE(answered) << "the paper agent never answered";
        // Waits until the question's post was recorded and its message marked as sent, so that
        // neither can slip into the counts and statuses a test checks afterwards.
        EXPECT_TRUE(waitUntil([&] { return posts.size() == postsBefore + 1; })) << posts.size() << " posts";
        EXPECT_TRUE(waitUntil([&] { return allSent(); }));
        return papers;
    }

    // The panel over the conversation, on these papers, sending through the conversation.
    ChatArticles* openPanel(std::vector<Article> papers, bool withSend = true)
    {
        // Left empty when withSend is false, which is how a test opens the panel with nothing to
        // send through.
        ChatArticles::SendMessage send;
        if (withSend) {
            // Holds a pointer to the page's state, so the page has to live at least as long as the
            // panel.
            send = [state = &state()](ChatRoomPageState::Send request) { state->sendMessage(std::move(request)); };
        }
        auto* panel = new ChatArticles(std::move(papers), send, {.configuration = bed.configuration});
        // The modal's result is ignored: the tests learn that the panel closed by counting
        // overlays. The page is the context object, so the callback is tied to its lifetime.
        QCoro::connect(vFullScreenModal(page, panel), page, [](const std::any&) {});
        // The panel is returned only after its opening has settled, so a click made right away
        // does not meet a moving widget.
        settleOverlays();
        return panel;
    }

    void settleOverlays()
    {
        // Goes through each overlay open over the window, so with the sheet above the panel both
        // are settled. Events are processed afterwards to deliver what the settling queued.
        for (PresenterOverlay* overlay : PresenterOverlay::openOver(&window)) {
            overlay->settle();
        }
        QCoreApplication::processEvents();
    }

    // Clicks at the middle of the width but a fixed 12 pixels below the top, so the height of a
    // card does not change where the click lands.
    static void clickCard(VArticlesCard* card) { QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 12)); }

    // The app bar's title: its first text.
    static QString title(ChatArticles* panel)
    {
        // Labels without text are skipped, so an empty one placed before the title does no harm.
        // An app bar with no text at all gives an empty string.
        for (const QLabel* shown : panel->scaffold()->appBar()->findChildren<QLabel*>()) {
            if (!shown->text().isEmpty()) {
                return shown->text();
            }
        }
        return {};
    }

    // The action bar that holds the button is shown only while something is selected, so a card
    // must be selected before this is called.
    ActionBottomSheet* openSheet(ChatArticles* panel)
    {
        QTest::mouseClick(panel->actionBar()->actionsButton(), Qt::LeftButton);
        settleOverlays();
        return panel->actionSheet();
    }

    // With the panel alone this is 1, with the sheet above it 2, and 0 once both have closed.
    std::size_t overlaysOpen() { return PresenterOverlay::openOver(&window).size(); }

    // The last post's paper action and ids.
    static std::vector<qint64> idsOf(const standin::Json& post)
    {
        // The order of the list is kept, because the tests compare it with the order in which the
        // papers were selected.
        return post["post_data"]["selected_article_ids"].get<std::vector<qint64>>();
    }

    // What the stand-in received, declared before it: it may still answer a post while it goes.
    std::vector<standin::Json> posts;
    ChatRoomTestbed bed;
    ThemedWindow window;
    ChatRoomPage* page = nullptr;
};

TEST_F(ChatArticlesTest, TheSelectionKeepsItsOrderThroughClearingAndReachesThePost)
{
    openConversation("max");
    const std::vector<Article> papers = paperAgentAnswer();
    ASSERT_GE(papers.size(), 3U);
    ChatArticles* panel = openPanel(papers);
    ASSERT_EQ(panel->cards().size(), papers.size());
    EXPECT_EQ(title(panel), QStringLiteral("%1 Papers").arg(papers.size()));
    EXPECT_FALSE(panel->actionBar()->isVisible());
    EXPECT_FALSE(panel->clearButton()->isVisible());
    EXPECT_EQ(panel->endRoom(), ChatArticles::kEndRoom);

    clickCard(panel->cards()[0]);
    clickCard(panel->cards()[1]);
    EXPECT_EQ(title(panel), QStringLiteral("2 Selected"));
    EXPECT_TRUE(panel->actionBar()->isVisible());
    EXPECT_TRUE(panel->clearButton()->isVisible());
    EXPECT_EQ(panel->actionBar()->countLabel()->text(), QStringLiteral("2 selected"));
    EXPECT_EQ(panel->endRoom(), ChatArticles::kEndRoomSelected);
    EXPECT_TRUE(panel->cards()[0]->isSelected());

    // Clears through the bar's own button, and the checks cover each place that shows the
    // selection: the list, the bar, the card and the title.
    QTest::mouseClick(panel->actionBar()->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->selectedArticles().empty());
    EXPECT_FALSE(panel->actionBar()->isVisible());
    EXPECT_FALSE(panel->cards()[0]->isSelected());
    EXPECT_EQ(title(panel), QStringLiteral("%1 Papers").arg(papers.size()));

    // A paper selected twice is no longer selected.
    clickCard(panel->cards()[1]);
    clickCard(panel->cards()[1]);
    EXPECT_TRUE(panel->selectedArticles().empty());

    // Selected as third, first, second, the last one with the keyboard. This order differs from
    // the order on screen, so sorted ids or ids in list order would fail the check on the post.
    clickCard(panel->cards()[2]);
    clickCard(panel->cards()[0]);
    QTest::keyClick(panel->cards()[1], Qt::Key_Space);
    EXPECT_EQ(title(panel), QStringLiteral("3 Selected"));

    ActionBottomSheet* sheet = openSheet(panel);
    ASSERT_NE(sheet, nullptr);
    SimpleActionCard* analyze = sheet->card(ArticleAction::analyze);
    ASSERT_TRUE(analyze->isActionEnabled());
    // The question to the paper agent is already counted in posts, so one more than this number
    // means exactly the post made by the action.
    const std::size_t before = posts.size();
    QTest::mouseClick(analyze, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return posts.size() == before + 1; }));
    EXPECT_EQ(idsOf(posts.back()), (std::vector<qint64>{*papers[2].id, *papers[0].id, *papers[1].id}));
    EXPECT_EQ(posts.back()["post_data"]["action_type"], "analyze");
    EXPECT_TRUE(waitUntil([&] { return overlaysOpen() == 0; })) << "the sheet and the panel close";
}

// One action with the number of cards to select, the type the server must receive, and the request
// text expected in each language.
struct ActionRow {
    ArticleAction action;
    int papers;
    const char* type;
    const char* english;
    const char* french;
};

// Three papers is the most a row needs, which is why the test asks for an answer with at least
// three. The rows do not all select the same number, so a post carrying a fixed number of ids
// would be noticed.
const std::vector<ActionRow> kActions = {
    {ArticleAction::summarize, 1, "summarize", "Summarize the selected papers", "Résumer les articles sélectionnés"},
    {ArticleAction::compare, 2, "compare", "Compare the selected papers", "Comparer les articles sélectionnés"},
    {ArticleAction::analyze, 3, "analyze", "Analyze the selected papers", "Analyser les articles sélectionnés"},
    {ArticleAction::addToProject, 2, "add_to_project", "Add selected papers to my project",
     "Ajouter les articles sélectionnés à mon projet"},
};

// Passes the test parameter on as the window's language, so the helpers of the base class run
// unchanged for each language.
class ChatArticlesInLanguage : public ChatArticlesTest, public ::testing::WithParamInterface<const char*> {
protected:
    ChatArticlesInLanguage() : ChatArticlesTest(QString::fromLatin1(GetParam())) {}
};

TEST_P(ChatArticlesInLanguage, OnMaxEachActionPostsItsTypeAndRequestAndClosesSheetAndPanel)
{
    const bool french = std::string(GetParam()) == "fr";
    openConversation("max");
    const std::vector<Article> papers = paperAgentAnswer();
    ASSERT_GE(papers.size(), 3U);
    for (const ActionRow& row : kActions) {
        SCOPED_TRACE(row.type);
        // Choosing an action closes the panel, so each row opens a new one on the same papers and
        // starts with nothing selected.
        ChatArticles* panel = openPanel(papers);
        for (int i = 0; i < row.papers; ++i) {
            clickCard(panel->cards()[std::size_t(i)]);
        }
        ActionBottomSheet* sheet = openSheet(panel);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->upgradeBanner(), nullptr);
        const std::size_t before = posts.size();
        // Enter on the focused card, as the keyboard chooses it.
        SimpleActionCard* card = sheet->card(row.action);
        // Return goes to the card that has the focus, so this covers choosing by keyboard, while
        // the other tests choose by mouse.
        card->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return posts.size() == before + 1; }));
        // A reference into the last element of posts; it stays valid only while no further post is
        // added, so it is read before the next round starts.
        const standin::Json& data = posts.back()["post_data"];
        EXPECT_EQ(data["action_type"], row.type);
        EXPECT_EQ(data["body"], french ? row.french : row.english);
        EXPECT_EQ(idsOf(posts.back()).size(), std::size_t(row.papers));
        EXPECT_TRUE(waitUntil([&] { return overlaysOpen() == 0; }));
        // The next round counts posts from a fresh start, so this one must be finished before it.
        ASSERT_TRUE(waitUntil([&] { return allSent(); })) << "the post went";
    }
}

// Gives the cases readable names; GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Chat, ChatArticlesInLanguage, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param) == "fr" ? "French" : "English"; });

TEST_F(ChatArticlesTest, OnFreeOnlyAddingToTheProjectCanBeChosenAndThePapersJoinTheProject)
{
    // The paper agent's answer is had on max; the person then goes back to the free plan.
    openConversation("max");
    const std::vector<Article> papers = paperAgentAnswer();
    ASSERT_GE(papers.size(), 2U);
    // The page learns of the new plan only through the configurations, so they are loaded again
    // and the page's own plan is awaited before the panel opens.
    standin::changePlan(records(), bed.standin.server().bus(), bed.partnerId, "free");
    await(bed.configuration->loadConfigurations());
    ASSERT_TRUE(waitUntil([&] { return state().package() == QStringLiteral("free"); }));

    ChatArticles* panel = openPanel(papers);
    clickCard(panel->cards()[0]);
    clickCard(panel->cards()[1]);
    ActionBottomSheet* sheet = openSheet(panel);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->upgradeBanner(), nullptr);
    // Checks equality in both directions: adding to the project must be enabled, and each other
    // card must be disabled.
    for (SimpleActionCard* card : sheet->cards()) {
        EXPECT_EQ(card->isActionEnabled(), card->definition().action == ArticleAction::addToProject)
            << card->definition().title.toStdString();
    }
    const std::size_t before = posts.size();
    QTest::mouseClick(sheet->card(ArticleAction::summarize), Qt::LeftButton);
    QTest::mouseClick(sheet->card(ArticleAction::compare), Qt::LeftButton);
    // Gives a wrongly sent post the chance to go out before the count is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(posts.size(), before);
    EXPECT_EQ(overlaysOpen(), 2U) << "a disabled card keeps the sheet open";

    QTest::mouseClick(sheet->card(ArticleAction::addToProject), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return posts.size() == before + 1; }));
    EXPECT_EQ(posts.back()["post_data"]["action_type"], "add_to_project");
    EXPECT_TRUE(waitUntil([&] { return overlaysOpen() == 0; }));
    ASSERT_TRUE(waitUntil([&] { return allSent(); }));

    // The person's project as the project feature reads it.
    QTemporaryDir boxes;
    // The store lives in its own temporary folder, declared first so that it is removed only after
    // the store is gone.
    BoxStore store(boxes.path());
    const std::shared_ptr<ProjectBloc> projects = makeProjectBloc(bed.service, store, *bed.users);
    // Zero means that no project belongs to this person, which the check after the loop rules out.
    qint64 project = 0;
    for (const auto& owned : records().all("project.project")) {
        if (owned["partner_id"] == bed.partnerId) {
            project = owned["id"];
        }
    }
    ASSERT_NE(project, 0);
    // An optional, so that an answer with no papers differs from no answer yet; the wait below
    // ends on the first and keeps waiting on the second.
    std::optional<std::vector<Article>> held;
    QObject listener;
    const auto read = std::make_shared<const ProjectGetArticles>(
        Json::array({Json::array({"project_id", "=", project})}), 0, 50, true);
    // Bound to this request's operation id before the request is added, so its answer cannot pass
    // unnoticed. The cast picks out the success answer and lets other states go by.
    auto answers = projects->bindOwn(&listener, read->operationId(), [&](const auto& answer) {
        if (const auto* loaded = dynamic_cast<const ProjectGetArticlesSuccess*>(answer.get())) {
            held = loaded->articles;
        }
    });
    projects->add(read);
    ASSERT_TRUE(waitUntil([&] { return held.has_value(); }));
    // The papers are looked for by title, not by id, and other papers already in the project do
    // not disturb the check.
    for (const Article& added : {papers[0], papers[1]}) {
        EXPECT_TRUE(std::any_of(held->begin(), held->end(), [&](const Article& a) { return a.title == added.title; }))
            << added.title.toStdString();
    }
}

TEST_F(ChatArticlesTest, WithoutASendBothCloseAndNothingIsPosted)
{
    openConversation("max");
    const std::vector<Article> papers = paperAgentAnswer();
    ChatArticles* panel = openPanel(papers, false);
    clickCard(panel->cards()[0]);
    ActionBottomSheet* sheet = openSheet(panel);
    ASSERT_NE(sheet, nullptr);
    const std::size_t before = posts.size();
    QTest::mouseClick(sheet->card(ArticleAction::summarize), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return overlaysOpen() == 0; }));
    // Both overlays are closed by now; one more round of events lets a late post show itself
    // before the count is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(posts.size(), before);
}

TEST_F(ChatArticlesTest, UnderTheResearchAgentThePaperActionWaitsTheCountdown)
{
    openConversation("max");
    const std::vector<Article> papers = paperAgentAnswer();
    // Selected after the papers were fetched, because paperAgentAnswer selects the paper agent
    // itself and would undo an earlier choice.
    selectAgent(QStringLiteral("research"));
    ChatArticles* panel = openPanel(papers);
    clickCard(panel->cards()[0]);
    ActionBottomSheet* sheet = openSheet(panel);
    const std::size_t before = posts.size();
    QTest::mouseClick(sheet->card(ArticleAction::summarize), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return overlaysOpen() == 0; }));
    // The sheet and the panel do not stay open for the countdown: they are closed while the
    // request is still waiting in the conversation.
    ASSERT_TRUE(state().isCountingDown());
    QCoreApplication::processEvents();
    EXPECT_EQ(posts.size(), before) << "nothing goes before the countdown ends";
    finishCountdown();
    ASSERT_TRUE(waitUntil([&] { return posts.size() == before + 1; }));
    EXPECT_EQ(posts.back()["post_data"]["action_type"], "summarize");
    // The selected id must survive the wait, although the panel it was chosen in has closed by
    // then.
    EXPECT_EQ(idsOf(posts.back()), std::vector<qint64>{*papers[0].id});
}

TEST_F(ChatArticlesTest, ADisabledCardIgnoresClicksAndKeysShowsTheForbiddenPointerAndStillGrowsOnHover)
{
    openConversation("free");
    std::vector<Article> papers;
    // No agent is asked here; the papers are made by hand, with ids counted up from the server's
    // first paper id.
    for (int i = 0; i < 2; ++i) {
        papers.push_back({.id = standin::kFirstPaperId + i, .title = QStringLiteral("Paper %1").arg(i)});
    }
    ChatArticles* panel = openPanel(papers);
    clickCard(panel->cards()[0]);
    ActionBottomSheet* sheet = openSheet(panel);
    SimpleActionCard* summarize = sheet->card(ArticleAction::summarize);
    SimpleActionCard* add = sheet->card(ArticleAction::addToProject);
    ASSERT_FALSE(summarize->isActionEnabled());
    EXPECT_EQ(summarize->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(add->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(summarize->showsMaxChip());

    const std::size_t before = posts.size();
    QTest::mouseClick(summarize, Qt::LeftButton);
    // The focus is set first and checked, since keys sent to a card that could not take it would
    // prove nothing. Space, Return and Enter are three separate keys and each is tried.
    summarize->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(summarize->hasFocus()) << "a disabled card is still reached with Tab";
    QTest::keyClick(summarize, Qt::Key_Space);
    QTest::keyClick(summarize, Qt::Key_Return);
    QTest::keyClick(summarize, Qt::Key_Enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(posts.size(), before);
    // Both the panel and the sheet are still open, so the ignored input did not close anything
    // either.
    EXPECT_EQ(overlaysOpen(), 2U);

    // The pointer comes over the card (the offscreen platform sends no enter events of its own).
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), summarize->mapToGlobal(QPointF(10, 10)));
    QCoreApplication::sendEvent(summarize, &enter);
    EXPECT_TRUE(summarize->isHovered());
    // The animation is moved straight to its end instead of being waited for, so the sizes can be
    // compared exactly.
    summarize->hoverAnimation().setCurrentTime(SimpleActionCard::kAnimationMs);
    EXPECT_DOUBLE_EQ(summarize->currentIconSize(), SimpleActionCard::kHoveredIconSize);
    EXPECT_DOUBLE_EQ(summarize->currentInset(), SimpleActionCard::kHoveredInset);
    EXPECT_FALSE(summarize->isActionEnabled());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(summarize, &leave);
    EXPECT_FALSE(summarize->isHovered());
    // Time zero is the resting state of the same animation, so the icon must be back at its normal
    // size.
    summarize->hoverAnimation().setCurrentTime(0);
    EXPECT_DOUBLE_EQ(summarize->currentIconSize(), SimpleActionCard::kIconSize);
}

TEST_F(ChatArticlesTest, EscapeClosesTheSheetThenThePanel)
{
    openConversation("max");
    std::vector<Article> papers{{.id = standin::kFirstPaperId, .title = QStringLiteral("One paper")}};
    ChatArticles* panel = openPanel(papers);
    EXPECT_EQ(title(panel), QStringLiteral("1 Paper"));
    clickCard(panel->cards()[0]);
    ASSERT_NE(openSheet(panel), nullptr);
    ASSERT_EQ(overlaysOpen(), 2U);
    // Goes to whatever has the focus, as a real key press would, and to the window when nothing
    // has it. Each Escape may close only the topmost overlay: the count goes from 2 to 1, then to
    // 0.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return overlaysOpen() == 1; }));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return overlaysOpen() == 0; }));
}

TEST_F(ChatArticlesTest, APaperWithoutAnIdIsLeftOutOfTheIdsWhileTheRequestStays)
{
    openConversation("max");
    const std::vector<Article> papers{{.id = standin::kFirstPaperId, .title = QStringLiteral("First")},
                                      {.id = std::nullopt, .title = QStringLiteral("No id")},
                                      {.id = standin::kFirstPaperId + 1, .title = QStringLiteral("Second")}};
    ChatArticles* panel = openPanel(papers);
    // Selected in reverse order with the paper without an id in the middle. The post must hold the
    // other two ids, still in selection order, with no zero or gap in place of the skipped one.
    clickCard(panel->cards()[2]);
    clickCard(panel->cards()[1]);
    clickCard(panel->cards()[0]);
    ActionBottomSheet* sheet = openSheet(panel);
    const std::size_t before = posts.size();
    QTest::mouseClick(sheet->card(ArticleAction::analyze), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return posts.size() == before + 1; }));
    EXPECT_EQ(idsOf(posts.back()), (std::vector<qint64>{standin::kFirstPaperId + 1, standin::kFirstPaperId}));
    EXPECT_EQ(posts.back()["post_data"]["body"], "Analyze the selected papers");
}

TEST_F(ChatArticlesTest, AnActionTheServerRefusesIsAFailedSend)
{
    // The configurations still say max; the server already has the person on pro.
    openConversation("max");
    // The configurations are deliberately not loaded again, so the sheet still offers the card as
    // enabled and the refusal can come only from the server.
    standin::changePlan(records(), bed.standin.server().bus(), bed.partnerId, "pro");
    std::optional<Failure> refused;
    QObject listener;
    // Connected before the click, so the failure cannot be raised unheard. The listener is
    // declared after the variable it writes to and so is destroyed first, which ends the
    // connection while that variable still exists.
    QObject::connect(&state(), &ChatRoomPageState::sendFailed, &listener, [&](const Failure& failure) { refused = failure; });
    ChatArticles* panel = openPanel({{.id = standin::kFirstPaperId, .title = QStringLiteral("First")}});
    clickCard(panel->cards()[0]);
    ActionBottomSheet* sheet = openSheet(panel);
    ASSERT_TRUE(sheet->card(ArticleAction::summarize)->isActionEnabled());
    QTest::mouseClick(sheet->card(ArticleAction::summarize), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return refused.has_value(); }));
    EXPECT_NE(refused->message.indexOf(QStringLiteral("Max plan")), -1) << refused->message.toStdString();
    ASSERT_FALSE(state().messageStatuses().empty());
    // The last entry of the statuses must be marked as failed, and the overlays are gone all the
    // same: they do not wait for the server's answer.
    EXPECT_EQ(state().messageStatuses().rbegin()->second, MessageStatus::failed);
    EXPECT_EQ(overlaysOpen(), 0U);
}

TEST_F(ChatArticlesTest, AnEmptyListCountsNoPapers)
{
    openConversation("max");
    ChatArticles* panel = openPanel({});
    // Zero takes the plural form, whereas a single paper is titled "1 Paper".
    EXPECT_EQ(title(panel), QStringLiteral("0 Papers"));
    EXPECT_FALSE(panel->actionBar()->isVisible());
}

} // namespace
} // namespace velmora::test
