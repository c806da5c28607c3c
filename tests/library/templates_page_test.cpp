// The library's templates tab over LibraryBloc and the stand-in, clicked and typed at: the categories
// before any template, the strip and the title of each category, a category's first page, a refresh
// that keeps the category, the cards' type pictures and tags, the empty view, failures, a download
// and the preview.

#include "library_tabs_fixture.h"

#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_clamped_text.h"
#include "core/common/widgets/v_document_preview.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_download_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_scrollable_tab.h"
#include "core/common/widgets/v_try_again.h"
#include "core/common/widgets/v_file_card.h"
#include "features/library/presentation/pages/templates_page.h"
#include "features/library/presentation/widgets/l_template_categories.h"
#include "core/common/widgets/v_content_skeleton.h"
#include "features/library/presentation/widgets/library_title_block.h"
#include "features/library/presentation/widgets/template_row.h"

#include "fakes/recording_file_launcher.h"
#include "dependency_injection/service_locator.h"
#include "http/reply_gate.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfDocument>

namespace velmora::test {
namespace {

const Json kDocumentConditions = Json::array(
    {Json::array({"document_binary_content", "!=", false}), Json::array({"preview_doc_binary_content", "!=", false})});

// The document conditions after the tab's own.
Json domainWith(const Json& conditions)
{
    // JSON arrays compare in order, so the category's condition has to come first. For Protocol
    // the result has three entries: the category, then the two document conditions.
    Json domain = conditions;
    for (const Json& condition : kDocumentConditions) {
        domain.push_back(condition);
    }
    return domain;
}

class TemplatesTab : public LibraryTabs {
protected:
    // These shortcuts go through the page pointer, which is null until open() has run.
    TemplatesPage* tab() const { return page->templates(); }
    int listed() const { return tab()->templates().itemCount(); }
    PagingStatus status() const { return tab()->templates().status(); }

    void seedThree()
    {
        // The seed gives each case its own count: four templates in total, two in Thesis, one in
        // Protocol and none in Poster. The slides have no category and so appear under the first
        // tab alone.
        bed.seedTemplates({"Thesis", "Protocol", "Poster"},
                          {{"Master's thesis", "Thesis", "word"},
                           {"Clinical protocol", "Protocol", "pdf"},
                           {"Defence slides", std::nullopt, "powerpoint"},
                           {"Budget sheet", "Thesis", "excel"}});
    }

    // The strip's tab of a label, clicked.
    void clickTab(const QString& label)
    {
        QWidget* button = tab()->categories()->strip()->tab(label);
        // A fatal assertion here leaves this helper but not the test that called it. The test is
        // still marked as failed.
        ASSERT_NE(button, nullptr) << label.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCoreApplication::processEvents();
    }

    // The rows made for the templates listed, by index.
    std::map<int, TemplateRow*> rows() const
    {
        // Row widgets can appear later than the items they show, so the map may be smaller than
        // the list. Callers wait for the entries they need.
        std::map<int, TemplateRow*> found;
        for (TemplateRow* row : tab()->list()->listView()->findChildren<TemplateRow*>()) {
            for (int index = 0; index < listed(); ++index) {
                // The order in which findChildren returns widgets says nothing about their place
                // in the list, so a row is matched by its template's id. Hidden rows are left out.
                if (row->isVisible() && row->card()->shown().id == tab()->templates().items()[index].id) {
                    found[index] = row;
                }
            }
        }
        return found;
    }
};

TEST_F(TemplatesTab, AsksTheCategoriesBeforeAnyTemplateThenListsThemAll)
{
    seedThree();
    const auto held = std::make_shared<standin::ReplyGate>();
    // Two replies are held because the route is shared by the searches of all models. The gate is
    // set before open(), since requests start as soon as the page is shown.
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/dataset/call_kw"), standin::Delivery::heldBy(held), 2);
    open(LibraryPage::templatesTab);
    // The recorder notes a search when it arrives, so the category search is counted although its
    // reply is still held.
    ASSERT_TRUE(waitUntil([&] { return searchesOf("research.template.category").size() == 1; }));
    EXPECT_TRUE(searchesOf("research.template").empty()) << "no template before the categories";
    EXPECT_TRUE(tab()->tabs().isEmpty());
    EXPECT_FALSE(tab()->categories()->isVisible());
    EXPECT_NE(qobject_cast<VContentSkeleton*>(tab()->list()->placeholder()), nullptr);

    // Opening the gate releases the categories, and only then can the template search go out and
    // fill the list.
    held->open();
    ASSERT_TRUE(waitUntil([&] { return listed() == 4; }));
    // In the order received: the stand-in answers the newest category first.
    EXPECT_EQ(tab()->tabs(), QStringList({"All", "Poster", "Protocol", "Thesis"}));
    EXPECT_EQ(tab()->categories()->strip()->selectedTab(), "All");
    EXPECT_TRUE(tab()->categories()->isVisible());
    EXPECT_EQ(tab()->title(), "All Templates");
    // The first tab adds no condition of its own, so a single search brings the templates of the
    // three categories and the one without a category.
    const auto sent = searchesOf("research.template");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].at("kwargs").at("domain"), kDocumentConditions) << "all categories: only the document conditions";
    EXPECT_EQ(sent[0].at("kwargs").at("offset"), 0);
    EXPECT_EQ(sent[0].at("kwargs").at("limit"), 25);
    EXPECT_EQ(searchesOf("research.template.category").size(), 1u) << "the categories asked once";
}

// The base is already a gtest fixture, so just the parameter interface is added. TestWithParam
// would bring in a second Test base.
class TemplatesTabInLanguages : public TemplatesTab, public ::testing::WithParamInterface<const char*> {};

TEST_P(TemplatesTabInLanguages, ACategoryAsksItsFirstPageAndIsKeptByARefresh)
{
    const QString language = QString::fromLatin1(GetParam());
    const bool french = language == u"fr";
    seedThree();
    open(LibraryPage::templatesTab, 900, language);
    ASSERT_TRUE(waitUntil([&] { return listed() == 4; }));
    EXPECT_EQ(tab()->tabs().front(), french ? "Tous" : "All");
    EXPECT_EQ(tab()->title(), french ? "Tous les modèles" : "All Templates");

    clickTab(QStringLiteral("Protocol"));
    ASSERT_TRUE(waitUntil([&] { return listed() == 1; }));
    // Entry 0 is the search made on opening and entry 1 the one for Protocol. The vector is a
    // copy, so it still serves for the comparison after the refresh.
    auto sent = searchesOf("research.template");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].at("kwargs").at("domain"), domainWith(Json::array({Json::array({"category_id.name", "=", "Protocol"})})));
    EXPECT_EQ(sent[1].at("kwargs").at("offset"), 0);
    // The words around the category are translated, but its name is shown as the server gave it.
    EXPECT_EQ(tab()->title(), french ? "Modèles Protocol" : "Protocol Templates");
    EXPECT_EQ(tab()->categories()->strip()->selectedTab(), "Protocol");
    // The item is listed before its row widget has to exist, so the row is awaited separately
    // before its title is read.
    ASSERT_TRUE(waitUntil([&] { return rows().contains(0); }));
    EXPECT_EQ(rows()[0]->titleBlock()->title()->text(), tab()->title()) << "the list's title follows the category";

    clickTab(QStringLiteral("Protocol"));
    // Another turn of the event loop gives an unwanted search the chance to be sent before the
    // count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(searchesOf("research.template").size(), 2u) << "the selected category again sends nothing";

    // The key goes to the list view, which therefore gets the focus first.
    tab()->list()->listView()->setFocus();
    QTest::keyClick(tab()->list()->listView(), Qt::Key_F5);
    // One template is listed before the refresh as well, so that count alone would pass at once.
    // The third search shows that the refresh has really started.
    ASSERT_TRUE(waitUntil([&] { return searchesOf("research.template").size() == 3u && listed() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(searchesOf("research.template").size(), 3u) << "a refresh asks one first page";
    // The refreshed search must carry the Protocol condition again, which shows that the selection
    // was not reset to the first tab.
    EXPECT_EQ(searchesOf("research.template").back().at("kwargs").at("domain"), sent[1].at("kwargs").at("domain"));
    EXPECT_EQ(searchesOf("research.template.category").size(), 2u) << "and the categories again";
    EXPECT_EQ(tab()->selectedCategory(), "Protocol");
    EXPECT_EQ(tab()->tabs().front(), french ? "Tous" : "All");
    EXPECT_EQ(tab()->categories()->strip()->selectedTab(), "Protocol");
}

// The test runs once per language, and the value reaches both the window and the expected texts.
INSTANTIATE_TEST_SUITE_P(Languages, TemplatesTabInLanguages, ::testing::Values("en", "fr"));

TEST_F(TemplatesTab, CardsShowTheirTypesPictureAndTheirCategorysTag)
{
    seedThree();
    open(LibraryPage::templatesTab);
    // Both counts are awaited, because the loop below needs a row for each of the four templates.
    ASSERT_TRUE(waitUntil([&] { return listed() == 4 && rows().size() == 4; }));
    const auto shown = rows();
    // The excel entry stands for a type without a picture. Its picture value is not read, since
    // hasPicture is false and the expected resource is then an empty string. A null tag stands for
    // a template without a category.
    const struct {
        const char* name;
        FileTypeImage picture;
        bool hasPicture;
        const char* tag;
    } expected[] = {
        {"Master's thesis", FileTypeImage::word, true, "Thesis"},
        {"Clinical protocol", FileTypeImage::pdf, true, "Protocol"},
        {"Defence slides", FileTypeImage::powerpoint, true, nullptr},
        {"Budget sheet", FileTypeImage::document, false, "Thesis"},
    };
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        // The map is const, so at() is used. It throws on a missing row, where the index operator
        // would not compile.
        const LTemplateCard* card = shown.at(index)->card();
        EXPECT_EQ(card->shown().name, expected[index].name);
        EXPECT_EQ(card->typeIcon() != nullptr, expected[index].hasPicture);
        EXPECT_EQ(card->typeIconResource(), expected[index].hasPicture ? fileTypeImageResource(expected[index].picture) : QString());
        EXPECT_EQ(card->tag() != nullptr, expected[index].tag != nullptr);
        if (expected[index].tag) {
            // The cast is made only after a tag is known to be expected. A missing one is reported
            // by the check above.
            EXPECT_EQ(static_cast<VTag*>(card->tag())->label(), expected[index].tag);
        }
        EXPECT_EQ(shown.at(index)->titleBlock()->isVisible(), index == 0) << "the title over the first card only";
        EXPECT_EQ(shown.at(index)->divider()->isVisible(), index > 0) << "a divider between cards";
        EXPECT_EQ(card->previewButton()->toolTip(), "Preview template");
    }
}

// Below 800 wide a card stands its picture over its name, from 800 beside it; either way every row
// is as tall as its card asks and the library's tabs keep their whole labels.
TEST_F(TemplatesTab, TheCardsFormFollowsTheWindowAndEachRowItsCardsHeight)
{
    // The records are seeded once for both widths. Each open() below builds a new window and page,
    // so the second turn does not inherit the layout of the first.
    seedThree();
    // The widths 700 and 900 lie on either side of the limit of 800.
    for (const auto& [width, form] : {std::pair{700, DeviceType::mobile}, std::pair{900, DeviceType::desktop}}) {
        SCOPED_TRACE(width);
        open(LibraryPage::templatesTab, width);
        ASSERT_TRUE(waitUntil([&] { return listed() == 4 && rows().size() >= 2; }));
        // A row made before the list knew its width is measured again on a later turn.
        ASSERT_TRUE(waitUntil([&] {
            // A row fits when its real height equals the height it asks for at its present width.
            // An empty map would pass this check, which is why rows are awaited first.
            const auto shown = rows();
            return std::all_of(shown.begin(), shown.end(), [](const auto& entry) {
                return entry.second->height() == entry.second->heightForWidth(entry.second->width());
            });
        })) << "every row comes to its card's height";
        EXPECT_GE(page->tabBar()->width(), page->tabBar()->sizeHint().width()) << "no label of the tabs is cut";
        for (const auto& [index, row] : rows()) {
            const LTemplateCard* card = row->card();
            EXPECT_EQ(card->form(), form) << index;
            // The point is the name's top left corner in the card's coordinates. At least one
            // picture size down means under the picture, and at least one to the right means
            // beside it.
            const QPoint name = card->nameText()->mapTo(card, QPoint());
            if (form == DeviceType::mobile) {
                EXPECT_GE(name.y(), LTemplateCard::kPictureSize) << "the name under the picture";
            } else {
                EXPECT_GE(name.x(), LTemplateCard::kPictureSize) << "the name beside the picture";
            }
        }
    }
}

TEST_F(TemplatesTab, AnEmptyCategoryShowsTheEmptyView)
{
    seedThree();
    open(LibraryPage::templatesTab);
    ASSERT_TRUE(waitUntil([&] { return listed() == 4; }));
    // Poster was seeded as a category but given no template, so its search succeeds with an empty
    // page.
    clickTab(QStringLiteral("Poster"));
    ASSERT_TRUE(waitUntil([&] { return status() == PagingStatus::noItemsFound; }));
    // The cast gives null for a placeholder of another kind, so the next line also checks that it
    // is the empty view and not the skeleton or the retry view.
    auto* empty = qobject_cast<VNoContent*>(tab()->list()->placeholder());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->titleLabel()->text(), "No template at the moment");
    EXPECT_EQ(empty->subtitleLabel()->text(), "We are working very hard to prepare some templates");
    EXPECT_TRUE(tab()->categories()->isVisible()) << "the other categories stay at hand";
}

TEST_F(TemplatesTab, AFailedFirstPageShowsTheRetryViewWhichAsksAgain)
{
    seedThree();
    // The failures are set before open() because the page sends its first requests on opening.
    // Once both are used up, the retry is answered normally.
    bed.standin.server().routes().failNext("dataset/call_kw", 2);
    open(LibraryPage::templatesTab);
    ASSERT_TRUE(waitUntil([&] { return status() == PagingStatus::firstPageError; }));
    auto* retry = qobject_cast<VTryAgain*>(tab()->list()->placeholder());
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return listed() == 4; }));
    // Four tabs are the first one plus the three categories, so the retry has left the tab with
    // its categories as well as its templates.
    EXPECT_EQ(tab()->tabs().size(), 4);
}

TEST_F(TemplatesTab, AFailureWithCardsListedKeepsThem)
{
    // Thirty templates exceed the page size of 25, so five are left for a second page.
    std::vector<LibraryPagesTestbed::TemplateSeed> many;
    for (int number = 1; number <= 30; ++number) {
        many.push_back({"Template " + std::to_string(number), "Thesis", "pdf"});
    }
    bed.seedTemplates({"Thesis"}, many);
    open(LibraryPage::templatesTab);
    ASSERT_TRUE(waitUntil([&] { return listed() == 25; }));
    // The failure is set after the first page has arrived, so that it falls on the next request.
    bed.standin.server().routes().failNext("dataset/call_kw", 1);
    // Reaching the end of the list makes it ask for the second page.
    scrollToEnd(tab()->list()->listView());
    ASSERT_TRUE(waitUntil([&] { return status() == PagingStatus::subsequentPageError; }));
    EXPECT_EQ(listed(), 25);
    EXPECT_EQ(tab()->list()->placeholder(), nullptr) << "the cards stay shown";
}

TEST_F(TemplatesTab, ADownloadKeepsTheFilesExtensionAndThePreviewShowsThePdf)
{
    // The destructor clears the service locator when the test body is left, even if a fatal
    // assertion returns early. Otherwise the recording launcher would stay registered for later
    // tests in the process.
    struct ForgetLauncher {
        ~ForgetLauncher() { sl().reset(); }
    } forget;
    auto launcher = std::make_shared<RecordingFileLauncher>();
    // The recorder is registered before the page opens, so opening the file is noted here and
    // starts no program.
    sl().registerSingleton<FileLauncher>(launcher);
    seedThree();
    open(LibraryPage::templatesTab);
    ASSERT_TRUE(waitUntil([&] { return rows().size() == 4; }));
    LTemplateCard* card = rows().at(0)->card();
    VDownloadButton* download = card->downloadButton();
    // The name offered has no extension. The saved file gets .docx, as the path below shows for
    // this template of type word.
    EXPECT_EQ(download->fileName(), "Master's thesis Template");
    // The download is started from the keyboard and the finished file opened with the mouse, so
    // the button is tried both ways.
    download->actionButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(download->actionButton(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return download->status() == VDownloadButton::Status::downloaded; }));
    EXPECT_EQ(QFileInfo(download->localPath()).fileName(), "Master's thesis Template.docx");
    EXPECT_EQ(QFileInfo(download->localPath()).absolutePath(), QFileInfo(bed.downloadsDir.path()).absoluteFilePath());
    // Once the status is downloaded, the same button opens the file instead of fetching it again.
    QTest::mouseClick(download->actionButton(), Qt::LeftButton);
    // The launcher is given the canonical path. It can differ from the absolute one when the
    // temporary folder is reached through a symbolic link.
    EXPECT_EQ(launcher->opened, QStringList{QFileInfo(download->localPath()).canonicalFilePath()});

    QTest::mouseClick(card->previewButton(), Qt::LeftButton);
    VDocumentPreview* preview = nullptr;
    // The preview is looked up anew on each poll, because it may not exist right after the click
    // and its document loads later. The pointer is kept for the checks that follow.
    ASSERT_TRUE(waitUntil([&] {
        preview = window->findChild<VDocumentPreview*>();
        return preview && preview->status() == VDocumentPreview::Status::ready;
    }));
    EXPECT_EQ(preview->titleLabel()->text(), "Master's thesis Template Preview");
    EXPECT_EQ(preview->document()->pageCount(), 1);
    // Rendering a page proves more than the page count: the image is null if the page cannot be
    // drawn.
    const QImage first = preview->document()->render(0, QSize(200, 260));
    EXPECT_FALSE(first.isNull()) << "the first page is drawn";
    QTest::keyClick(preview, Qt::Key_Escape);
    // The wait covers a widget that is destroyed on a later turn of the event loop. The preview
    // pointer must not be used after this.
    ASSERT_TRUE(waitUntil([&] { return window->findChild<VDocumentPreview*>() == nullptr; }));
}

} // namespace
} // namespace velmora::test
