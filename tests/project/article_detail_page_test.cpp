// A paper's own page with fixture papers: its header and fallbacks, the abstract's cut, the
// references' list and toggle, the action bar, the links it lets open, and the fade.

#include "features/project/presentation/pages/project_article_detail_page.h"
#include "features/project/presentation/widgets/project_article_detail/article_action_bar.h"
#include "features/project/presentation/widgets/project_article_detail/article_references.h"

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/layout/v_layout.h"
#include "core/common/widgets/v_clamped_text.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_html_widget.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_outlined_button.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_truncate_text.h"
#include "core/network/connection_checker.h"
#include "dependency_injection/service_locator.h"

#include "async.h"
#include "fakes/recording_url_launcher.h"
#include "themed_window.h"

#include <QGraphicsEffect>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// A checker that hands out a newly made status stream which nothing in this file writes to, so the
// connectivity cubit can be built without a real network check. The caller owns each stream, and a
// second call gives a second, separate one.
class QuietConnection final : public ConnectionChecker {
public:
    std::unique_ptr<ConnectionStatusStream> status() override { return std::make_unique<ConnectionStatusStream>(); }
};

// Builds a paper with the header texts, abstract and both addresses filled in, so a test resets
// just the field it is about. The citations are numbered from 1. With 0 references the list is
// present but empty, which is not the same as a missing list.
Article paperWith(std::size_t references)
{
    Article article{.id = 12, .title = QStringLiteral("Mobile money and the savings of rural households")};
    article.authors = QStringLiteral("Kimani, J.; Otieno, P.");
    article.journal = QStringLiteral("Journal of Development Finance");
    article.publishedDate = QStringLiteral("2021-05-14");
    article.abstract = QStringLiteral("Savings rose where agents were near.");
    article.url = QStringLiteral("https://papers.example.org/abs/12");
    article.fullTextUrl = QStringLiteral("https://papers.example.org/pdf/12");
    std::vector<Reference> list;
    for (std::size_t number = 1; number <= references; ++number) {
        list.push_back({.citation = QStringLiteral("Author %1 (2020). A cited work.").arg(number)});
    }
    article.references = list;
    return article;
}

// Where the first character of `text` is drawn inside the view's viewport.
QPoint pointOf(RichTextView& view, const QString& text)
{
    // `find` gives a null cursor when the text is not in the document. The expectation then
    // records the failure and the function still goes on, so the point returned in that case means
    // nothing.
    const QTextCursor found = view.document()->find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor at(view.document());
    // A cursor position lies between characters, and `cursorRect` is the thin caret there. One
    // past the start puts the point at the far edge of the first character, within the link's text
    // rather than on its left border, where a click could miss the link.
    at.setPosition(found.selectionStart() + 1);
    return view.cursorRect(at).center();
}

// Gives each test its own launcher and connectivity. The launcher is registered before a page is
// built, and the test keeps a handle to the same object, so what a click opens can be read from
// `launcher->opened`.
class ArticleDetail : public ::testing::Test {
protected:
    void SetUp() override { sl().registerSingleton<UrlLauncher>(launcher); }
    // Empties the service locator so that the next test can register its own launcher and does not
    // find addresses recorded by this one.
    void TearDown() override { sl().reset(); }

    // The page in a window of the language, shown and laid out.
    ProjectArticleDetailPage* open(test::ThemedWindow& window, Article article)
    {
        // Without margins, and with the stretch given to the page below, the page takes the room
        // of the window's column, so widths are measured on a filled layout.
        window.column->setContentsMargins(0, 0, 0, 0);
        auto* page = window.add(new ProjectArticleDetailPage(std::move(article), {.connectivity = connectivity}, &window));
        window.column->setStretchFactor(page, 1);
        // An EXPECT and not an ASSERT, because the fatal form returns without a value and does not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(window.showReady());
        return page;
    }

    std::shared_ptr<test::RecordingUrlLauncher> launcher = std::make_shared<test::RecordingUrlLauncher>();
    std::shared_ptr<AppInternetConnectionCubit> connectivity =
        std::make_shared<AppInternetConnectionCubit>(std::make_shared<QuietConnection>(), std::chrono::milliseconds(0));
};

// The texts of the badges not hidden inside the section, in their order. `isVisibleTo` asks
// whether a badge would show if the section itself did, so a hidden window or a scrolled page does
// not change the answer. It takes a non-const widget, hence the cast; nothing is modified.
QStringList shownNumbers(const ArticleReferences& references)
{
    QStringList numbers;
    for (std::size_t index = 0; index < references.badges().size(); ++index) {
        if (references.badges()[index]->isVisibleTo(const_cast<ArticleReferences*>(&references))) {
            numbers << references.badges()[index]->text();
        }
    }
    return numbers;
}

// The badge texts expected for a count: `upTo(3)` is "1", "2", "3", and `upTo(0)` is empty.
QStringList upTo(int count)
{
    QStringList numbers;
    for (int number = 1; number <= count; ++number) {
        numbers << QString::number(number);
    }
    return numbers;
}

TEST_F(ArticleDetail, ReferencesShowFiveUntilTheButtonShowsThemAll)
{
    struct Case {
        std::size_t references;
        int collapsed;
        QString button; // empty: no button
        QString heading;
    };
    // The cases stand on both sides of the limit of five. Five references fit and get no button,
    // six are the first count to get one, and with twelve the button offers 12 - 5 = 7 more. One
    // reference checks that a short list is not padded.
    const Case cases[] = {
        {12, 5, QStringLiteral("Show 7 More References"), QStringLiteral("References (12)")},
        {5, 5, QString(), QStringLiteral("References (5)")},
        {6, 5, QStringLiteral("Show 1 More References"), QStringLiteral("References (6)")},
        {1, 1, QString(), QStringLiteral("References (1)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.references);
        test::ThemedWindow window;
        ProjectArticleDetailPage* page = open(window, paperWith(c.references));
        ArticleReferences* references = page->references();
        ASSERT_NE(references, nullptr);
        EXPECT_EQ(references->heading()->text(), c.heading);
        EXPECT_EQ(shownNumbers(*references), upTo(c.collapsed));
        // Badges and citations are counted separately, so a number left standing beside a hidden
        // citation, or the reverse, fails here.
        EXPECT_EQ(int(references->shownCitations().size()), c.collapsed);
        if (c.button.isEmpty()) {
            EXPECT_EQ(references->toggle(), nullptr);
            continue;
        }
        ASSERT_NE(references->toggle(), nullptr);
        EXPECT_EQ(references->toggle()->text(), c.button);
        EXPECT_EQ(references->toggle()->iconName(), QStringLiteral("expand_more"));
        QTest::mouseClick(references->toggle(), Qt::LeftButton);
        // One click shows the whole list and not just the next five: with twelve references the
        // badges run from 1 to 12.
        EXPECT_EQ(shownNumbers(*references), upTo(int(c.references)));
        EXPECT_EQ(references->toggle()->text(), QStringLiteral("Show Less References"));
        EXPECT_EQ(references->toggle()->iconName(), QStringLiteral("expand_less"));
        // And back with the keyboard.
        references->toggle()->setFocus();
        // Space activates a focused Qt button, so the way back also proves that the toggle takes
        // focus and works without a mouse.
        QTest::keyClick(references->toggle(), Qt::Key_Space);
        EXPECT_EQ(shownNumbers(*references), upTo(c.collapsed));
        EXPECT_EQ(references->toggle()->text(), c.button);
    }
}

TEST_F(ArticleDetail, NoReferencesNoSection)
{
    // A missing list and a present but empty one have to give the same result: no section at all,
    // not a heading that counts zero.
    for (const std::optional<std::vector<Reference>>& references :
         {std::optional<std::vector<Reference>>(), std::optional<std::vector<Reference>>(std::vector<Reference>{})}) {
        test::ThemedWindow window;
        Article article = paperWith(0);
        article.references = references;
        EXPECT_EQ(open(window, article)->references(), nullptr);
    }
}

// Runs through the four combinations of the two addresses. A button exists just when its address
// does, and with neither address there is no bar, so callers must check `actionBar()` for null
// before using it.
TEST_F(ArticleDetail, TheActionBarHoldsTheButtonsOfTheAddressesThePaperHas)
{
    struct Case {
        const char* name;
        bool abstract;
        bool fullText;
    };
    for (const Case& c : {Case{"both", true, true}, Case{"full text only", false, true}, Case{"abstract only", true, false},
                          Case{"neither", false, false}}) {
        SCOPED_TRACE(c.name);
        test::ThemedWindow window;
        Article article = paperWith(0);
        if (!c.abstract) {
            article.url.reset();
        }
        if (!c.fullText) {
            article.fullTextUrl.reset();
        }
        ProjectArticleDetailPage* page = open(window, article);
        ArticleActionBar* bar = page->actionBar();
        if (!c.abstract && !c.fullText) {
            EXPECT_EQ(bar, nullptr);
            continue;
        }
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->abstractButton() != nullptr, c.abstract);
        EXPECT_EQ(bar->fullTextButton() != nullptr, c.fullText);
        // The width inside the layout's margins, which is what the buttons have to share.
        const int row = bar->layout()->contentsRect().width();
        if (c.abstract && c.fullText) {
            EXPECT_EQ(bar->abstractButton()->text(), QStringLiteral("Abstract"));
            EXPECT_EQ(bar->fullTextButton()->text(), QStringLiteral("Full Article"));
            // The halves may differ by one pixel because an odd width cannot be split evenly: 301
            // pixels become 150 and 151. The sum with the gap is still checked exactly, so no
            // pixel of the row may be lost.
            EXPECT_NEAR(bar->abstractButton()->width(), bar->fullTextButton()->width(), 1);
            EXPECT_EQ(bar->abstractButton()->width() + bar->fullTextButton()->width() + ArticleActionBar::kGap, row);
            EXPECT_LT(bar->abstractButton()->x(), bar->fullTextButton()->x());
        } else {
            // The cast gives both arms of the conditional the common type `QWidget*`.
            QWidget* single = c.abstract ? static_cast<QWidget*>(bar->abstractButton()) : bar->fullTextButton();
            EXPECT_EQ(single->width(), row); // the whole row
        }
    }
}

TEST_F(ArticleDetail, TheButtonsOpenTheirAddressesAndOnlyWebOnes)
{
    test::ThemedWindow window;
    Article article = paperWith(0);
    // The paper still has an abstract address, so the button is there and can be clicked; it is
    // the scheme that must keep the launcher from being called.
    article.url = QStringLiteral("javascript:alert(1)");
    ProjectArticleDetailPage* page = open(window, article);
    QTest::mouseClick(page->actionBar()->abstractButton(), Qt::LeftButton);
    // Checked before the second button is used, so that the single address recorded later can have
    // come from the full text alone.
    EXPECT_TRUE(launcher->opened.isEmpty());
    page->actionBar()->fullTextButton()->setFocus();
    QTest::keyClick(page->actionBar()->fullTextButton(), Qt::Key_Return);
    ASSERT_EQ(launcher->opened.size(), 1);
    EXPECT_EQ(launcher->opened.front(), QUrl(QStringLiteral("https://papers.example.org/pdf/12")));
}

TEST_F(ArticleDetail, CitationLinksOpenOnlyWebAddresses)
{
    test::ThemedWindow window;
    Article article = paperWith(0);
    // The first citation is plain text with a bare address, the second is markup with two anchors
    // whose schemes are not web ones. Together they cover links made from text and links already
    // present in the citation.
    article.references = std::vector<Reference>{
        {.citation = QStringLiteral("Doe (2020). See https://doi.example.org/10.1/xyz for the data.")},
        {.citation = QStringLiteral("<a href=\"javascript:steal()\">script</a> and <a href=\"file:///etc/passwd\">local</a>")},
    };
    ProjectArticleDetailPage* page = open(window, article);
    const std::vector<VHtmlWidget*> citations = page->references()->shownCitations();
    ASSERT_EQ(citations.size(), 2u);
    // The click goes to the viewport because `pointOf` answers in the viewport's coordinates and a
    // Qt text view receives its mouse events there.
    QTest::mouseClick(citations[1]->viewport(), Qt::LeftButton, {}, pointOf(*citations[1], QStringLiteral("script")));
    QTest::mouseClick(citations[1]->viewport(), Qt::LeftButton, {}, pointOf(*citations[1], QStringLiteral("local")));
    EXPECT_TRUE(launcher->opened.isEmpty());
    // The bare address became a link to itself.
    QTest::mouseClick(citations[0]->viewport(), Qt::LeftButton, {}, pointOf(*citations[0], QStringLiteral("doi.example")));
    ASSERT_EQ(launcher->opened.size(), 1);
    // The link has to end at the space: " for the data." belongs to the sentence and not to the
    // address.
    EXPECT_EQ(launcher->opened.front(), QUrl(QStringLiteral("https://doi.example.org/10.1/xyz")));
}

TEST_F(ArticleDetail, ALongAbstractIsCutAtEightHundredCharactersWithReadMore)
{
    struct Case {
        const char* language;
        QString more;
        QString less;
    };
    for (const Case& c : {Case{"en", QStringLiteral("Read More"), QStringLiteral("Read Less")},
                          Case{"fr", QStringLiteral("Lire Plus"), QStringLiteral("Lire Moins")}}) {
        SCOPED_TRACE(c.language);
        test::ThemedWindow window(Brightness::light, QString::fromLatin1(c.language));
        Article article = paperWith(0);
        // One character over the limit is the shortest text that gets cut. The closing "Z" occurs
        // nowhere else, so its absence shows that exactly the last character was dropped.
        const QString text = QStringLiteral("abcdefghij").repeated(80) + QStringLiteral("Z"); // 801 characters
        article.abstract = text;
        VTruncateText* abstract = open(window, article)->abstractText();
        ASSERT_NE(abstract->toggle(), nullptr);
        // The dots come on top of the 800 characters and are not counted in them, so the cut text
        // is 803 characters long.
        EXPECT_EQ(abstract->view()->document()->toPlainText(), text.left(800) + QStringLiteral("..."));
        EXPECT_EQ(abstract->toggle()->text(), c.more);
        QTest::mouseClick(abstract->toggle(), Qt::LeftButton);
        EXPECT_EQ(abstract->view()->document()->toPlainText(), text);
        EXPECT_EQ(abstract->toggle()->text(), c.less);
    }
}

TEST_F(ArticleDetail, AnAbstractIsCutOnItsTextNeverInATagAndAMissingOneLeavesAnEmptyBox)
{
    test::ThemedWindow window;
    Article article = paperWith(0);
    // The visible text is 799 letters plus " tail", 804 characters. Cutting at 800 keeps the
    // letters and the space, hence the space before the dots. If the six characters of the opening
    // tags were counted, the cut would fall among the letters instead.
    article.abstract = QStringLiteral("<p><b>") + QString(u'x').repeated(799) + QStringLiteral("</b> tail</p>");
    EXPECT_EQ(open(window, article)->abstractText()->view()->document()->toPlainText(),
              QString(u'x').repeated(799) + QStringLiteral(" ..."));

    test::ThemedWindow empty;
    Article none = paperWith(0);
    none.abstract.reset();
    VTruncateText* box = open(empty, none)->abstractText();
    // Without an abstract the box keeps its place on the page, with empty text and no toggle, so
    // `abstractText()` can be used here while `toggle()` is null.
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->view()->document()->toPlainText(), QString());
    EXPECT_EQ(box->toggle(), nullptr);
}

TEST_F(ArticleDetail, HeaderTextsAndTheirFallbacksInEitherLanguage)
{
    struct Case {
        const char* language;
        QString title;
        QString noJournal;
        QString noDate;
    };
    for (const Case& c : {Case{"en", QStringLiteral("Paper"), QStringLiteral("Not specified"), QStringLiteral("Unknown")},
                          Case{"fr", QStringLiteral("Article"), QStringLiteral("Non précisée"), QStringLiteral("Inconnue")}}) {
        SCOPED_TRACE(c.language);
        test::ThemedWindow full(Brightness::light, QString::fromLatin1(c.language));
        ProjectArticleDetailPage* page = open(full, paperWith(0));
        EXPECT_EQ(page->titleLabel()->text(), QStringLiteral("Mobile money and the savings of rural households"));
        ASSERT_NE(page->authorsLabel(), nullptr);
        EXPECT_EQ(page->journalValue()->text(), QStringLiteral("Journal of Development Finance"));
        EXPECT_EQ(page->publishedValue()->text(), QStringLiteral("2021-05-14"));
        bool titled = false;
        // The page's title is looked for among the scaffold's labels by its whole text, so a label
        // that merely contains the word does not count.
        for (const QLabel* label : page->scaffold()->findChildren<QLabel*>()) {
            titled = titled || label->text() == c.title;
        }
        EXPECT_TRUE(titled);

        test::ThemedWindow bare(Brightness::light, QString::fromLatin1(c.language));
        Article article = paperWith(0);
        article.journal.reset();
        article.publishedDate.reset();
        // The authors are emptied rather than reset. An empty string drops the label altogether,
        // while a missing journal or date keeps its value label and shows a fallback in the
        // window's language.
        article.authors = QString();
        ProjectArticleDetailPage* fallback = open(bare, article);
        EXPECT_EQ(fallback->authorsLabel(), nullptr);
        EXPECT_EQ(fallback->journalValue()->text(), c.noJournal);
        EXPECT_EQ(fallback->publishedValue()->text(), c.noDate);
    }
}

TEST_F(ArticleDetail, TheContentFadesInOnceOverEightHundredMilliseconds)
{
    test::ThemedWindow window;
    ProjectArticleDetailPage* page = open(window, paperWith(3));
    QPropertyAnimation& fade = page->fade();
    EXPECT_EQ(fade.duration(), 800);
    EXPECT_EQ(fade.easingCurve().type(), QEasingCurve::InOutCubic);
    // The animation drives an opacity effect and not a widget. The cast gives null for any other
    // target, which stops the test here.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(fade.targetObject());
    ASSERT_NE(effect, nullptr);
    // The effect pointer is not used after this wait, since Qt deletes an effect when it is taken
    // off its widget. The end value is read from the animation instead.
    ASSERT_TRUE(test::waitUntil([&] { return fade.state() == QAbstractAnimation::Stopped; }));
    EXPECT_EQ(fade.currentValue().toReal(), 1.0);
    // Once the fade is over its effect must be gone from the content. That widget is reached as
    // the title's grandparent, so moving the title a level up or down in the page makes this look
    // at the wrong widget.
    EXPECT_EQ(page->titleLabel()->parentWidget()->parentWidget()->graphicsEffect(), nullptr);
    // The bar stands outside the fading content.
    EXPECT_EQ(page->actionBar()->graphicsEffect(), nullptr);
}

} // namespace
} // namespace velmora
