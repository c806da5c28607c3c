// The project's papers tab over the stand-in with the real ProjectBloc: what it asks, what it lists,
// the invitation of a project without papers, refreshes and failures, and where its Nerith button goes.

#include "features/project/l10n/project_texts.h"
#include "features/project/presentation/pages/nerith_request.h"
#include "features/project/presentation/widgets/project_articles/paper_row.h"
#include "features/project/presentation/widgets/project_articles/papers_empty_view.h"

#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_articles_card.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_content_skeleton.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_try_again.h"
#include "l10n/app_localizations.h"

#include "project_papers_bed.h"
#include "themed_window.h"
#include "core/common/widgets/v_clamped_text.h"

#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// The project's paper reads the stand-in received, with their params.
struct PaperReads {
    // Keeps only the calls for project.article, so the counts in the tests leave out calls for
    // other models on the same route. It has to be made before the tab is opened, or the first
    // load goes unseen.
    explicit PaperReads(ProjectPapersBed& bed)
    {
        bed.standin.server().routes().observe("dataset/call_kw", [this](const standin::Json& params) {
            // A call without a model reads as an empty string here and is passed over instead of
            // raising an error.
            if (params.value("model", std::string()) == "project.article") {
                reads->push_back(params);
            }
        });
    }
    std::shared_ptr<std::vector<standin::Json>> reads = std::make_shared<std::vector<standin::Json>>();
};

// Keeps the controller's order and its repeats, so comparing the result also catches papers that
// are out of order or listed twice.
QStringList titlesOf(const PagingController<Article>& papers)
{
    QStringList titles;
    for (const Article& article : papers.items()) {
        titles << article.title;
    }
    return titles;
}

// The rows the list shows now, top to bottom.
std::vector<PaperRow*> rowsOf(ProjectArticlesPage& tab)
{
    std::vector<PaperRow*> rows;
    for (PaperRow* row : tab.list()->listView()->findChildren<PaperRow*>()) {
        // Hidden rows and rows without a card are left out, which lets callers use card() without
        // a null check.
        if (row->isVisible() && row->card()) {
            rows.push_back(row);
        }
    }
    // findChildren follows the object tree, not the screen, so the rows are sorted by their global
    // height before anything is read by index.
    std::sort(rows.begin(), rows.end(), [](PaperRow* a, PaperRow* b) { return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y(); });
    return rows;
}

// The order matters: tests expect the list in exactly this order and take the second entry by
// index. The papers differ in their reference counts (2, 0 and 6), and only the first sets a
// picture.
const std::vector<ProjectPapersBed::PaperSeed> kThreePapers = {
    {.title = "Airtime transfers", .references = 2, .picture = true},
    {.title = "Burial societies", .references = 0},
    {.title = "Credit at the market", .references = 6},
};

TEST(PapersTab, ListsTheProjectsThreePapersFromOneRequest)
{
    ProjectPapersBed bed;
    bed.seedPapers(kThreePapers);
    PaperReads reads(bed);
    ThemedWindow window;
    window.column->setContentsMargins(0, 0, 0, 0);
    ASSERT_TRUE(window.showReady());
    ProjectArticlesPage* tab = bed.openTab(window);
    ASSERT_NE(tab, nullptr);
    // The papers reach the controller before their row widgets need to exist, so the data and the
    // rows are waited for separately.
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading() && tab->papers().items().size() == 3; }));
    ASSERT_TRUE(waitUntil([&] { return rowsOf(*tab).size() == 3; }));

    // Asserted rather than expected, because front() on an empty list would be undefined.
    ASSERT_EQ(reads.reads->size(), 1u);
    const standin::Json& read = reads.reads->front();
    const standin::Json& kwargs = read.at("kwargs");
    EXPECT_EQ(kwargs.at("offset"), 0);
    // With offset 0 and limit 0 the one request brings all three papers, which is why no second
    // page is needed.
    EXPECT_EQ(kwargs.at("limit"), 0);
    EXPECT_EQ(kwargs.at("domain"), standin::Json::array({standin::Json::array({"project_id", "=", bed.project().id})}));
    EXPECT_EQ(titlesOf(tab->papers()), (QStringList{"Airtime transfers", "Burial societies", "Credit at the market"}));

    // Cards not in selection mode, a divider between two of them and none after the last.
    const std::vector<PaperRow*> rows = rowsOf(*tab);
    int dividers = 0;
    for (PaperRow* row : rows) {
        EXPECT_EQ(row->card()->selectionBadge(), nullptr);
        // isVisibleTo asks whether the divider would show if its row did, so the count does not
        // depend on the window around it.
        dividers += row->divider()->isVisibleTo(row) ? 1 : 0;
    }
    EXPECT_EQ(dividers, 2);
    // A divider belongs to the row below it: the first row has none, the second and third have one
    // each, so 0 + 1 + 1 = 2.
    EXPECT_FALSE(rows.front()->divider()->isVisibleTo(rows.front()));
    EXPECT_EQ(rows.back()->card()->article().title, QStringLiteral("Credit at the market"));

    // The one page is the last: scrolling to the end asks for nothing more.
    QTest::keyClick(tab->list()->listView(), Qt::Key_End);
    // Gives a fetch started by the scroll the chance to run before the requests are counted;
    // without it the check could pass too early.
    QCoreApplication::processEvents();
    // An empty next key is how the controller says that the last page is in.
    EXPECT_EQ(tab->papers().nextPageKey(), std::nullopt);
    EXPECT_EQ(reads.reads->size(), 1u);
}

TEST(PapersTab, TheCardsSpeakTheWindowsLanguage)
{
    ProjectPapersBed bed;
    bed.seedPapers(kThreePapers);
    // The language is given to the window alone; the cards have to pick it up from there.
    ThemedWindow window(Brightness::light, QStringLiteral("fr"));
    ASSERT_TRUE(window.showReady());
    ProjectArticlesPage* tab = bed.openTab(window);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(waitUntil([&] { return rowsOf(*tab).size() == 3; }));
    for (PaperRow* row : rowsOf(*tab)) {
        SCOPED_TRACE(row->card()->article().title.toStdString());
        // The pointer is checked first, since the next line reads the button's text through it.
        ASSERT_NE(row->card()->abstractButton(), nullptr);
        EXPECT_EQ(row->card()->abstractButton()->text(), QStringLiteral("Résumé"));
        EXPECT_EQ(row->card()->fullTextButton()->text(), QStringLiteral("Article Complet"));
    }
}

TEST(PapersTab, RefreshAsksTheServerAndListsNoPaperTwice)
{
    ProjectPapersBed bed;
    bed.seedPapers(kThreePapers);
    PaperReads reads(bed);
    ThemedWindow window;
    ASSERT_TRUE(window.showReady());
    ProjectArticlesPage* tab = bed.openTab(window);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading() && tab->papers().items().size() == 3; }));

    int answers = 0;
    // Listening starts after the first load, so only the answers that follow the key press are
    // counted.
    bed.projects->listen(tab, [&](const ProjectBloc::StatePtr& state) {
        answers += dynamic_cast<const ProjectGetArticlesSuccess*>(state.get()) ? 1 : 0;
    });
    tab->list()->listView()->setFocus();
    QTest::keyClick(tab->list()->listView(), Qt::Key_F5);
    // The list's own first page and the tab's forced request: both asked the server.
    ASSERT_TRUE(waitUntil([&] { return answers == 2 && !tab->isLoading(); }));
    // One request from the first load plus two from the refresh makes three. Had the cache
    // answered either of the two, the count would be lower.
    EXPECT_EQ(reads.reads->size(), 3u);
    // Starts at 1 to pass over the first load; both refresh requests have to begin again at offset
    // 0.
    for (std::size_t index = 1; index < reads.reads->size(); ++index) {
        EXPECT_EQ((*reads.reads)[index].at("kwargs").at("offset"), 0);
    }
    // Three answers of three papers each still leave three titles: a repeated first page replaces
    // what is listed and is not appended.
    EXPECT_EQ(titlesOf(tab->papers()), (QStringList{"Airtime transfers", "Burial societies", "Credit at the market"}));
}

TEST(PapersTab, AFailureAfterPapersAreListedLeavesThem)
{
    ProjectPapersBed bed;
    bed.seedPapers(kThreePapers);
    ThemedWindow window;
    ASSERT_TRUE(window.showReady());
    ProjectArticlesPage* tab = bed.openTab(window);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading() && tab->papers().items().size() == 3; }));

    bool failed = false;
    bed.projects->listen(tab, [&](const ProjectBloc::StatePtr& state) {
        // Once set, the flag stays set, so a later state cannot hide the failure from the wait
        // below.
        failed = failed || dynamic_cast<const ProjectGetArticlesFailure*>(state.get());
    });
    // Armed only after the first load has finished, so that the single failure falls on the
    // refresh.
    bed.standin.server().routes().failNext("dataset/call_kw", 1);
    tab->refresh();
    // The tab counts as loading as soon as refresh() returns, before any answer can have been
    // handled.
    EXPECT_TRUE(tab->isLoading());
    ASSERT_TRUE(waitUntil([&] { return failed; }));
    EXPECT_FALSE(tab->isLoading());
    EXPECT_EQ(tab->papers().items().size(), 3u);
    // The error is kept out of the controller when papers are already listed. The list therefore
    // keeps its rows, and no placeholder takes their place.
    EXPECT_FALSE(tab->papers().error().has_value());
    EXPECT_EQ(tab->list()->placeholder(), nullptr);
}

TEST(PapersTab, AFailedFirstLoadShowsTheRetryThatAsksAgain)
{
    ProjectPapersBed bed;
    bed.seedPapers(kThreePapers);
    // Read before the failure is armed and handed to openTab, so that a request needed to get the
    // project cannot use up the one failure meant for the papers.
    const Project project = bed.project();
    bed.standin.server().routes().failNext("dataset/call_kw", 1);
    ThemedWindow window;
    ASSERT_TRUE(window.showReady());
    ProjectArticlesPage* tab = bed.openTab(window, project);
    ASSERT_NE(tab, nullptr);
    // With nothing listed yet, the failure does reach the list, which shows the retry view in
    // place of rows.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<VTryAgain*>(tab->list()->placeholder()) != nullptr; }));
    EXPECT_FALSE(tab->isLoading());

    // The button is found by its type inside the retry view, so the test does not depend on its
    // wording.
    auto* retry = qobject_cast<VTryAgain*>(tab->list()->placeholder())->findChild<QAbstractButton*>();
    ASSERT_NE(retry, nullptr);
    // Only one failure was armed, so the request made by this click is answered normally.
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading() && tab->papers().items().size() == 3; }));
}

TEST(PapersTab, WithoutAPartnerNothingIsAsked)
{
    ProjectPapersBed bed;
    PaperReads reads(bed);
    // Has to come before openTab, since the tab is to start without a partner.
    bed.tabPartnerId.reset();
    ThemedWindow window;
    ASSERT_TRUE(window.showReady());
    ProjectArticlesPage* tab = bed.openTab(window);
    ASSERT_NE(tab, nullptr);
    // Lets queued work run first; a request that was merely delayed would otherwise escape the
    // check for no reads.
    QCoreApplication::processEvents();
    // Without a partner the tab neither asks nor fails: it stays in its loading state and keeps
    // the skeleton.
    EXPECT_TRUE(tab->isLoading());
    EXPECT_TRUE(reads.reads->empty());
    EXPECT_NE(qobject_cast<VContentSkeleton*>(tab->list()->placeholder()), nullptr);
}

TEST(PapersTab, TheSkeletonHoldsTwentyFivePlaceholderCardsWhileTheFirstPageLoads)
{
    ProjectPapersBed bed;
    bed.tabPartnerId.reset(); // nothing asked: the loading view stays
    ThemedWindow window;
    ASSERT_TRUE(window.showReady());
    ProjectArticlesPage* tab = bed.openTab(window);
    ASSERT_NE(tab, nullptr);
    auto* skeleton = qobject_cast<VContentSkeleton*>(tab->list()->placeholder());
    ASSERT_NE(skeleton, nullptr);
    const auto cards = skeleton->content()->findChildren<VArticlesCard*>();
    ASSERT_EQ(cards.size(), ProjectArticlesPage::kPlaceholderCards);
    // The placeholders are real article cards filled with the skeleton article, not a separate
    // kind of widget.
    EXPECT_EQ(cards.front()->article(), Article::skeleton());
    // Disabling the content also disables the cards inside it, so a placeholder does not react to
    // clicks or keys.
    EXPECT_FALSE(skeleton->content()->isEnabled());
}

TEST(PapersTab, AProjectWithoutPapersInvitesToTryNerithInEitherLanguage)
{
    struct Case {
        const char* language;
        QString title;
        QString lead;
        QString button;
        QString closing;
    };
    const Case cases[] = {
        {"en", QStringLiteral("No results yet \u2014 let's find the right papers"),
         QStringLiteral("We couldn't find papers for this search. Nerith can help you discover high\u2011quality results fast."),
         QStringLiteral("Try Nerith"), QStringLiteral("Turn roadblocks into breakthroughs with Nerith.")},
        {"fr", QStringLiteral("Pas encore de résultats \u2014 trouvons les bons articles"),
         QStringLiteral("Nous n'avons pas trouvé d'articles pour cette recherche. Nerith peut vous aider à découvrir "
                        "rapidement des résultats de haute qualité."),
         QStringLiteral("Essayer Nerith"), QStringLiteral("Transformez les obstacles en percées avec Nerith.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ProjectPapersBed bed;
        // An empty seed gives a successful answer with no papers, which is a different case from a
        // failure or from a request never made.
        bed.seedPapers({});
        ThemedWindow window(Brightness::light, QString::fromLatin1(c.language));
        ASSERT_TRUE(window.showReady());
        ProjectArticlesPage* tab = bed.openTab(window);
        ASSERT_NE(tab, nullptr);
        // The wait is for the type of the placeholder, because the list shows other placeholders
        // while loading and after a failure.
        ASSERT_TRUE(waitUntil([&] { return qobject_cast<PapersEmptyView*>(tab->list()->placeholder()) != nullptr; }));
        const QStringList texts = qobject_cast<PapersEmptyView*>(tab->list()->placeholder())->texts();
        // Title, lead, the heading and four lines of what Nerith does, two sayings, the button, the close.
        ASSERT_EQ(texts.size(), 11);
        EXPECT_EQ(texts[0], c.title);
        EXPECT_EQ(texts[1], c.lead);
        EXPECT_TRUE(texts[2].startsWith(QStringLiteral("\u2728 ")));
        EXPECT_TRUE(texts[3].startsWith(QStringLiteral("\u2022 ")));
        // By the order above, the four lines are at 3 to 6 and the two sayings at 7 and 8, which
        // puts the button at 9 and the closing line at 10.
        EXPECT_TRUE(texts[7].startsWith(u'"') && texts[7].endsWith(u'"'));
        EXPECT_EQ(texts[9], c.button);
        EXPECT_EQ(texts[10], c.closing);
        EXPECT_TRUE(tab->papers().items().empty());
    }
}

// The empty view's button, pressed with a configuration as the server gives it.
struct FindCase {
    const char* name;
    std::optional<standin::Json> configurations; // none: never loaded
    QString path;

    // GoogleTest finds this by the argument's type and prints the case's name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const FindCase& c, std::ostream* out) { *out << c.name; }
};

class FindAction : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindAction, GoesToNerithOrThePackages)
{
    const FindCase& c = GetParam();
    ProjectPapersBed bed;
    bed.seedPapers({});
    // Without a configuration the load is skipped entirely, so the button is pressed while the
    // plan is still unknown.
    if (c.configurations) {
        bed.answerConfigurations(*c.configurations);
        bed.loadConfigurations();
        // Makes sure the configuration really arrived. A load that failed could end on the same
        // page as a refused plan, and those cases would then pass for the wrong reason.
        ASSERT_NE(bed.configuration->stateAs<AppConfigurationLoaded>(), nullptr);
    }
    ThemedWindow window;
    ASSERT_TRUE(window.showReady());
    ProjectArticlesPage* tab = bed.openTab(window);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<PapersEmptyView*>(tab->list()->placeholder()) != nullptr; }));
    auto* empty = qobject_cast<PapersEmptyView*>(tab->list()->placeholder());
    QTest::mouseClick(empty->findButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !bed.pushed.empty(); }));
    // One click has to push one page; a second push would mean that the press was handled twice.
    ASSERT_EQ(bed.pushed.size(), 1u);
    EXPECT_EQ(bed.pushed.front().path, c.path);
    if (c.path == QStringLiteral("/chat-room")) {
        ASSERT_TRUE(bed.pushed.front().chat.has_value());
        const ChatRoomArguments& chat = *bed.pushed.front().chat;
        EXPECT_TRUE(chat.isBot);
        EXPECT_EQ(chat.selectedAgentType, AgentTypes::paper);
        // The chat has to open with the same message nerithRequest builds from the server's
        // project. The table made here is a temporary that lives to the end of the statement, long
        // enough for the reference taken from it.
        EXPECT_EQ(chat.message, nerithRequest(bed.project(), lookupAppLocalizations(u"en")->project()));
    } else {
        // The packages page is opened without any argument.
        EXPECT_FALSE(bed.pushed.front().extraGiven);
    }
}

// Builds the answer with a second entry beside the package, so the package has to be found by its
// key and not by being the only entry.
standin::Json packageIs(standin::Json value)
{
    return standin::Json::array({{{"id", 4}, {"key", "package"}, {"value", value}},
                                 {{"id", 5}, {"key", "research.points"}, {"value", 120.0}}});
}

// Three values open the chat: true, a number and a slug. False, null, a missing entry and a
// configuration never loaded all lead to the packages. The names become part of the test names, so
// they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    PapersTab, FindAction,
    ::testing::Values(FindCase{"True", packageIs(true), QStringLiteral("/chat-room")},
                      FindCase{"ANumber", packageIs(3), QStringLiteral("/chat-room")},
                      FindCase{"APlanSlug", packageIs("pro"), QStringLiteral("/chat-room")},
                      FindCase{"False", packageIs(false), QStringLiteral("/service-subscribe")},
                      FindCase{"NoValue", packageIs(nullptr), QStringLiteral("/service-subscribe")},
                      FindCase{"NoPackageEntry",
                               standin::Json::array({{{"id", 5}, {"key", "research.points"}, {"value", 120.0}}}),
                               QStringLiteral("/service-subscribe")},
                      FindCase{"NoConfiguration", std::nullopt, QStringLiteral("/service-subscribe")}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST(PapersTab, TheButtonFollowsEveryLoadedConfiguration)
{
    ProjectPapersBed bed;
    bed.seedPapers({});
    // The stand-in's own answer first: the demo person's plan.
    bed.loadConfigurations();
    ASSERT_NE(bed.configuration->stateAs<AppConfigurationLoaded>(), nullptr);
    ThemedWindow window(Brightness::light, QStringLiteral("fr"));
    ASSERT_TRUE(window.showReady());
    ProjectArticlesPage* tab = bed.openTab(window);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<PapersEmptyView*>(tab->list()->placeholder()) != nullptr; }));
    ASSERT_TRUE(tab->packageConfiguration().has_value());
    // Compared with what the cubit holds, not with a fixed value, so the test does not depend on
    // the demo plan.
    EXPECT_EQ(tab->packageConfiguration()->value, bed.configuration->stateAs<AppConfigurationLoaded>()->package.value);

    // The plan ends while the tab is open: the next load says so and the button follows.
    bed.answerConfigurations(packageIs(false));
    bed.loadConfigurations();
    // Checked without a wait: the tab has to have taken the new value by the time the load is
    // done.
    EXPECT_EQ(tab->packageConfiguration()->value, standin::Json(false));
    // The button is looked up after the second load, so the test holds no pointer from before the
    // change.
    auto* button = qobject_cast<PapersEmptyView*>(tab->list()->placeholder())->findButton();
    button->setFocus();
    // Space presses the focused button, which covers the keyboard where the other test uses the
    // mouse.
    QTest::keyClick(button, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return !bed.pushed.empty(); }));
    EXPECT_EQ(bed.pushed.back().path, QStringLiteral("/service-subscribe"));
}

TEST(PapersTab, ACardOpensThePapersPage)
{
    ProjectPapersBed bed;
    bed.seedPapers(kThreePapers);
    ThemedWindow window;
    ASSERT_TRUE(window.showReady());
    ProjectArticlesPage* tab = bed.openTab(window);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(waitUntil([&] { return rowsOf(*tab).size() == 3; }));
    VArticlesCard* card = rowsOf(*tab)[1]->card();
    // The point is given because a click without one lands in the middle of the widget; this one
    // is centred across the card and 30 pixels below its top.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 30));
    auto* detail = bed.settledOn<ProjectArticleDetailPage>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->article().title, QStringLiteral("Burial societies"));
    // Row 1 and server paper 1 are the same paper, so the whole article is compared, not just its
    // title.
    EXPECT_EQ(detail->article(), bed.serverPapers()[1]);
}

} // namespace
} // namespace velmora::test
