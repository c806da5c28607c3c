/*
 * Drives VArticlesCard with mouse, keyboard and hover events and checks what it shows and where it
 * leads. Tests of the content put the card alone in a themed window; tests of opening a paper use
 * CardOnAPage, where a real router builds the card's page and records what the detail route
 * receives. The fixture registers a recording launcher in the global service locator before each
 * test and empties the locator afterwards, so clicks on the address buttons end up in a list.
 * Cards start from paper(), and a test changes just the fields it is about.
 */
#include "core/common/widgets/v_articles_card.h"
#include "core/common/widgets/v_clamped_text.h"
#include "core/common/widgets/v_html_widget.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_truncate_text.h"
#include "core/route/app_router.h"
#include "core/route/route_arguments.h"
#include "dependency_injection/service_locator.h"
#include "fakes/recording_url_launcher.h"
#include "themed_window.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Title, authors, abstract, journal and both addresses are filled, so a test for a missing value
// has to clear it. No images are set.
Article paper()
{
    Article article;
    article.id = 7;
    article.title = QStringLiteral("Worked examples and achievement");
    article.authors = QStringLiteral("Amara Okafor, Jonas Lindqvist");
    article.abstract = QStringLiteral("word ").repeated(80); // 400 characters
    article.publishedDate = QStringLiteral("2024-03-18");
    article.journal = QStringLiteral("Journal of Statistics Education");
    article.url = QStringLiteral("https://example.org/abstract/7");
    article.fullTextUrl = QStringLiteral("https://example.org/full/7.pdf");
    return article;
}

// The card on a page of its own route, beside the detail route, which records the paper it is
// opened with.
struct CardOnAPage {
    // The order matters: the builder of "/papers" reads cardOptions, so they are stored before
    // go() builds the page. Starting the router at "/start" keeps it from building a card with
    // default options. Once the constructor returns, card is set.
    explicit CardOnAPage(VArticlesCardOptions options)
    {
        window.column->addWidget(router.rootNavigator(), 1);
        cardOptions = std::move(options);
        router.go(QStringLiteral("/papers"));
    }

    VArticlesCardOptions cardOptions;
    // Owned by its page, and set again each time the route builds one.
    VArticlesCard* card = nullptr;
    std::vector<qint64> opened;
    // Handed to the router's configuration below, so it must be constructed first.
    ServiceLocator locator;
    AppRouter router{AppRouter::Config{
        .routes = {{QStringLiteral("/start"), rootNavigatorKey, [](const PageRequest&) { return RoutePage{new QWidget}; }},
                   {QStringLiteral("/papers"), rootNavigatorKey,
                    [this](const PageRequest&) {
                        auto* page = new QWidget;
                        auto* column = new QVBoxLayout(page);
                        card = new VArticlesCard(paper(), cardOptions);
                        column->addWidget(card);
                        column->addStretch(1);
                        return RoutePage{page};
                    }},
                   {QStringLiteral("/article-detail"), rootNavigatorKey,
                    [this](const PageRequest& request) {
                        // Reads the paper back from the route's state, so opened holds what the
                        // card really passed on. The id is optional and dereferenced unchecked,
                        // which holds because paper() sets one.
                        opened.push_back(*ArticleDetailArguments::read(request.state).article.id);
                        return RoutePage{new QWidget};
                    }}},
        .redirect = {},
        .tabFrame = {},
        .locator = locator,
        .initialLocation = QStringLiteral("/start"),
    }};
    test::ThemedWindow window;
};

class ArticlesCard : public ::testing::Test {
protected:
    void SetUp() override { sl().registerSingleton<UrlLauncher>(launcher); }
    // The next test registers its own launcher, so this one must not stay in the global locator.
    void TearDown() override { sl().reset(); }

    std::shared_ptr<test::RecordingUrlLauncher> launcher = std::make_shared<test::RecordingUrlLauncher>();
};

TEST_F(ArticlesCard, ShowsThePaperAndOpensItsAddresses)
{
    test::ThemedWindow window;
    auto* card = window.add(new VArticlesCard(paper(), {}, &window));
    ASSERT_TRUE(window.showReady());
    ASSERT_TRUE(card->titleText());
    EXPECT_EQ(card->titleText()->text(), QStringLiteral("Worked examples and achievement"));
    ASSERT_TRUE(card->authorsText());
    // The abstract is cut at 300 characters with the toggle.
    ASSERT_TRUE(card->abstractText());
    // "word " is 5 characters, so the cut at 300 falls after exactly 60 repeats. The last space
    // stays before the dots: the text is not trimmed at the cut.
    EXPECT_EQ(card->abstractText()->view()->document()->toPlainText(), QStringLiteral("word ").repeated(60) + QStringLiteral("..."));
    ASSERT_TRUE(card->abstractText()->toggle());
    EXPECT_EQ(card->abstractText()->toggle()->text(), QStringLiteral("Read More"));

    // Each button has its own address; the order of the clicks is the order in the launcher's
    // list.
    QTest::mouseClick(card->abstractButton(), Qt::LeftButton);
    QTest::mouseClick(card->fullTextButton(), Qt::LeftButton);
    ASSERT_EQ(launcher->opened.size(), 2);
    EXPECT_EQ(launcher->opened[0], QUrl(QStringLiteral("https://example.org/abstract/7")));
    EXPECT_EQ(launcher->opened[1], QUrl(QStringLiteral("https://example.org/full/7.pdf")));
}

TEST_F(ArticlesCard, ButtonsFollowTheAddressesThePaperHas)
{
    struct Case {
        std::optional<QString> url;
        std::optional<QString> fullText;
        bool abstractShown;
        bool fullShown;
    };
    // The cases separate a missing address from an empty one: only a missing address removes its
    // button.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false, false},
        {std::nullopt, QStringLiteral("https://x.example/f"), false, true},
        {QString(), std::nullopt, true, false}, // an empty address counts as present
        {QStringLiteral("https://x.example/a"), QStringLiteral("https://x.example/f"), true, true},
    };
    for (const Case& c : cases) {
        test::ThemedWindow window;
        Article article = paper();
        article.url = c.url;
        article.fullTextUrl = c.fullText;
        auto* card = window.add(new VArticlesCard(article, {}, &window));
        ASSERT_TRUE(window.showReady());
        EXPECT_EQ(card->abstractButton() != nullptr, c.abstractShown);
        EXPECT_EQ(card->fullTextButton() != nullptr, c.fullShown);
        // Two buttons side by side could not both be wider than half the card, so this width shows
        // that the remaining button does not keep to its half.
        if (c.fullShown && !c.abstractShown) {
            EXPECT_GT(card->fullTextButton()->width(), card->width() / 2); // the full width
        }
    }
}

TEST_F(ArticlesCard, MissingJournalAndEmptyTitle)
{
    // The placeholder for a missing journal is translated, so each language gets its own window.
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("fr")}) {
        test::ThemedWindow window(Brightness::light, language);
        Article article = paper();
        // The fields behave differently when blank: the journal keeps its place and shows a
        // placeholder, while an empty title or empty authors produce no text widget at all.
        article.journal.reset();
        article.title.clear();
        article.authors = QString();
        auto* card = window.add(new VArticlesCard(article, {}, &window));
        ASSERT_TRUE(window.showReady());
        const auto* journal = qobject_cast<const VClampedText*>(card->journalValue());
        ASSERT_TRUE(journal);
        EXPECT_EQ(journal->text(), language == u"fr" ? QStringLiteral("N/D") : QStringLiteral("N/A"));
        EXPECT_EQ(card->titleText(), nullptr);
        EXPECT_EQ(card->authorsText(), nullptr);
    }
    test::ThemedWindow window;
    // The title is tested for emptiness without trimming, so three spaces still get a widget.
    Article spaces = paper();
    spaces.title = QStringLiteral("   ");
    auto* card = window.add(new VArticlesCard(spaces, {}, &window));
    EXPECT_NE(card->titleText(), nullptr); // spaces are a title
}

TEST_F(ArticlesCard, TapOpensTheDetailOutsideSelectionMode)
{
    CardOnAPage on({});
    ASSERT_TRUE(on.window.showReady());
    QTest::mouseClick(on.card, Qt::LeftButton, {}, QPoint(on.card->width() / 2, 12));
    // The detail is pushed on top of "/papers", which stays in the stack; go() had already
    // replaced "/start".
    EXPECT_EQ(on.router.locations(), (QStringList{"/papers", "/article-detail"}));
    EXPECT_EQ(on.opened, std::vector<qint64>{7}) << "with the paper under \"article\"";

    on.router.pop();
    // Ends the page transition at once, so that the card's page is in front again before it takes
    // the focus.
    on.router.rootNavigator()->finishTransition();
    on.card->setFocus(Qt::TabFocusReason);
    QTest::keyClick(on.card, Qt::Key_Return);
    EXPECT_EQ(on.opened, (std::vector<qint64>{7, 7})) << "Enter opens it too";
}

TEST_F(ArticlesCard, SelectionModeHandsThePaperToTheOwnerAndIgnoresHover)
{
    std::vector<qint64> selected;
    // Still null when the callback below is made. The callback captures the variable by reference,
    // and it is filled from on.card before the first click.
    VArticlesCard* card = nullptr;
    CardOnAPage on({.onSelect =
                        [&](const Article& article) {
                            selected.push_back(*article.id);
                            // The card does not toggle itself: it reports the tap, and the owner
                            // decides on the selected state.
                            card->setSelected(!card->isSelected());
                        },
                    .selectionMode = true});
    card = on.card;
    ASSERT_TRUE(on.window.showReady());
    ASSERT_TRUE(card->selectionHint());
    EXPECT_TRUE(card->selectionHint()->isVisible());

    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 12));
    EXPECT_EQ(selected, std::vector<qint64>{7});
    EXPECT_TRUE(on.opened.empty());
    EXPECT_EQ(on.router.locations(), QStringList{"/papers"});
    EXPECT_TRUE(card->isSelected());
    EXPECT_TRUE(card->selectionBadge()->isVisible());
    EXPECT_FALSE(card->selectionHint()->isVisible());
    // Read right after the click with no animation time passing, so the selected scale applies at
    // once.
    EXPECT_DOUBLE_EQ(card->currentScale(), 0.98);

    // Sent by hand, so the result does not depend on where the real pointer is. The same event
    // does set the hover state on a card outside selection mode.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(card, &enter);
    EXPECT_FALSE(card->isHovered());

    card->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card, Qt::Key_Space);
    // The callback runs for every activation, so taking the selection back adds a second entry.
    EXPECT_EQ(selected.size(), 2u);
    EXPECT_FALSE(card->isSelected());
}

TEST_F(ArticlesCard, SelectionModeWithoutOnSelectOpensTheDetail)
{
    // With no callback there is nobody to hand the paper to, so a tap falls back to opening the
    // detail.
    CardOnAPage on({.selectionMode = true});
    ASSERT_TRUE(on.window.showReady());
    QTest::mouseClick(on.card, Qt::LeftButton, {}, QPoint(on.card->width() / 2, 12));
    EXPECT_EQ(on.opened, std::vector<qint64>{7});
}

TEST_F(ArticlesCard, HoverLiftsThePlainCard)
{
    test::ThemedWindow window;
    auto* card = window.add(new VArticlesCard(paper(), {}, &window));
    ASSERT_TRUE(window.showReady());
    EXPECT_DOUBLE_EQ(card->currentScale(), 1.0);
    EXPECT_DOUBLE_EQ(card->currentElevation(), 2.0);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(card, &enter);
    EXPECT_TRUE(card->isHovered());
    // Jumps to the end of the animation instead of waiting for it, which makes the final scale and
    // elevation exact.
    card->animation().setCurrentTime(VArticlesCard::kAnimationMs);
    EXPECT_DOUBLE_EQ(card->currentScale(), 1.01);
    EXPECT_DOUBLE_EQ(card->currentElevation(), 8.0);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(card, &leave);
    EXPECT_FALSE(card->isHovered());
    // Time 0 is the resting end of that same animation, where the card has its plain scale again.
    card->animation().setCurrentTime(0);
    EXPECT_DOUBLE_EQ(card->currentScale(), 1.0);
}

TEST_F(ArticlesCard, ImagesShowAtMostThreeCirclesAndTheRestAsANumber)
{
    test::ThemedWindow window;
    Article article = paper();
    // Six addresses of which five count: the .gif is left out, while the upper-case .JPG is
    // accepted.
    article.imageUrls = {QStringLiteral("a.png"), QStringLiteral("b.JPG"), QStringLiteral("c.jpeg"),
                         QStringLiteral("d.png"), QStringLiteral("e.gif"), QStringLiteral("f.png")};
    auto* card = window.add(new VArticlesCard(article, {}, &window));
    ASSERT_TRUE(window.showReady());
    // Five valid addresses: three circles and "+2"; the row is (4 × 18 + 10) wide.
    const auto images = card->findChildren<QWidget*>();
    // The row is found by its accessible name, which is the number of valid images and not the
    // number of circles drawn.
    const auto row = std::find_if(images.begin(), images.end(),
                                  [](QWidget* w) { return test::accessibleName(w) == QStringLiteral("5"); });
    ASSERT_NE(row, images.end());
    // Three circles and the counter make four steps of 18, and the last one needs 10 more to reach
    // its full 28: 82 in all.
    EXPECT_EQ((*row)->width(), 4 * 18 + 10);
    EXPECT_EQ((*row)->height(), 28);
}

} // namespace
} // namespace velmora
