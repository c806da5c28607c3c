// The PDF preview of a server document, fetched from the stand-in: its pages, and what it shows
// when the document is refused or unreadable.

#include "core/common/widgets/v_cards.h"
#include "core/common/layout/v_layout.h"
#include "core/common/widgets/v_document_preview.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/services/downloads/file_downloads.h"
#include "core/theme/app_theme.h"

#include "async.h"
#include "core/l10n/core_texts.h"
#include "research_testbed.h"
#include "server_files.h"
#include "themed_window.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Status = VDocumentPreview::Status;

class DocumentPreviewTest : public ::testing::Test {
protected:
    void SetUp() override { bed.signInDemoUser(); }

    // The title is handed over as a function of the texts, and its copy is captured because the
    // widget may call it after this helper returns. Leaving onClose empty gives a preview without
    // a close button.
    VDocumentPreview* preview(const QString& title, const ResearchFileDownloadUrl& file, std::function<void()> onClose = {})
    {
        return window.add(new VDocumentPreview([title](const AppLocalizations&) { return title; },
                                               serverDocument(downloads, file), std::move(onClose), &window));
    }

    // The order of these members matters: downloads takes bed.service and the folder's path when
    // it is built, so both must come before it. The window is declared last and so destroyed
    // first, while the objects its preview fetches through still exist.
    test::ResearchTestbed bed;
    QTemporaryDir folder;
    std::shared_ptr<FileDownloads> downloads = std::make_shared<FileDownloads>(FileDownloads::Dependencies{
        .research = bed.service, .downloadFolder = [path = folder.path()]() -> Result<QString> { return path; }});
    test::ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(900, 700)};
};

TEST_F(DocumentPreviewTest, ShowsTheServerDocumentsPages)
{
    const standin::Json templateRecord = bed.standin.server().records().all("research.template").front();
    const ResearchFileDownloadUrl file{.id = templateRecord["id"].get<qint64>(), .model = QStringLiteral("research.template"),
                                       .field = QStringLiteral("preview_doc_binary_content")};
    int closed = 0;
    auto* page = preview(QStringLiteral("Thesis Template Preview"), file, [&closed] { ++closed; });
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(page->status(), Status::loading);
    // Waits for loading to end and not for ready, so a failed fetch stops the wait at once and the
    // next check reports the status.
    ASSERT_TRUE(test::waitUntil([&] { return page->status() != Status::loading; }));

    ASSERT_EQ(page->status(), Status::ready);
    EXPECT_EQ(page->document()->status(), QPdfDocument::Status::Ready);
    EXPECT_GE(page->document()->pageCount(), 1);
    EXPECT_TRUE(page->view()->isVisible());
    EXPECT_EQ(page->titleLabel()->text(), "Thesis Template Preview");

    // Found by its object name, which therefore has to stay "close" whatever the language of the
    // window.
    auto* close = page->findChild<QAbstractButton*>(QStringLiteral("close"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(page->scaffold()->appBar()->isAncestorOf(close)) << "an action of the page's scaffold";
    EXPECT_EQ(test::accessibleName(close), "Close");
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(closed, 1);
}

// The preview stands in the page scaffold: its app bar's title on one line, cut short before the
// close button on a narrow window, in the window's language.
TEST_F(DocumentPreviewTest, StandsInThePageScaffoldWithItsTitleOnOneLineBeforeItsClose)
{
    const standin::Json templateRecord = bed.standin.server().records().all("research.template").front();
    const ResearchFileDownloadUrl file{.id = templateRecord["id"].get<qint64>(), .model = QStringLiteral("research.template"),
                                       .field = QStringLiteral("preview_doc_binary_content")};
    // Narrow enough that the long title cannot fit beside the close button; the width check at the
    // end confirms that it really was cut.
    window.resize(480, 700);
    auto* page = window.add(new VDocumentPreview(
        [](const AppLocalizations& texts) {
            // The window is in English, so the French branch is not taken here. Seeing the English
            // title shows that the function was given the window's own language.
            return texts.localeName() == QStringLiteral("fr")
                     ? QStringLiteral("Aperçu du modèle Mémoire de master en sciences sociales appliquées")
                     : QStringLiteral("Master's Thesis in Applied Social Sciences Template Preview");
        },
        serverDocument(downloads, file), [] {}, &window));
    ASSERT_TRUE(window.showReady());
    ASSERT_NE(page->scaffold(), nullptr);
    VLabel* title = page->titleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Master's Thesis in Applied Social Sciences Template Preview");
    const QFont expected = textTheme().titleMedium.withSize(16).withWeight(600).font();
    // A QFont sized in pixels reports -1 as its point size, and the reverse, so comparing both
    // also checks that the size was set in the same unit.
    EXPECT_EQ(title->font().pixelSize(), expected.pixelSize());
    EXPECT_EQ(title->font().pointSizeF(), expected.pointSizeF());
    EXPECT_EQ(title->font().weight(), expected.weight());
    auto* close = page->findChild<QAbstractButton*>(QStringLiteral("close"));
    // Title and button may have different parents, so both are mapped to the window before their
    // edges are compared.
    const QRect titleBox(title->mapTo(&window, QPoint(0, 0)), title->size());
    const QRect closeBox(close->mapTo(&window, QPoint(0, 0)), close->size());
    EXPECT_LE(titleBox.right(), closeBox.left()) << "the title is cut before the close button";
    // QRect::right() is the last column inside the rectangle, so in a window 480 wide the greatest
    // allowed value is 479.
    EXPECT_LE(closeBox.right(), window.width() - 1) << "the close button stays in the window";
    // text() still returns the whole title, as checked above, so the cut shows only in the label
    // being narrower than the full text would need.
    EXPECT_LT(titleBox.width(), title->fontMetrics().horizontalAdvance(title->text())) << "cut short";
    EXPECT_FALSE(title->wordWrap()) << "one line";
}

TEST_F(DocumentPreviewTest, AnotherPersonsDocumentIsRefusedWithARetry)
{
    // The attachment belongs to the other demo account, so the request of the signed-in user is
    // refused and the card shows the access message, not the generic one.
    const test::ServerFile theirs = test::addAttachment(bed.standin, standin::unverifiedDemoAccount().email,
                                                        QStringLiteral("order.pdf"), "%PDF-1.4", "application/pdf");
    auto* page = preview(QStringLiteral("S00042 Document Preview"), theirs.address);
    ASSERT_TRUE(window.showReady());
    ASSERT_TRUE(test::waitUntil([&] { return page->status() == Status::failed; }));
    EXPECT_TRUE(page->failureCard()->isVisible());
    EXPECT_EQ(page->failureCard()->messageLabel()->text(), AppLocalizations::of(page).core().failureAccessDenied());
    EXPECT_EQ(page->findChild<QAbstractButton*>(QStringLiteral("close")), nullptr) << "no close button was asked for";

    QTest::mouseClick(page->retryButton(), Qt::LeftButton);
    // The click must put the preview back into loading at once. Without this check the wait below
    // could be met by the first failure, and a retry button that does nothing would pass.
    EXPECT_EQ(page->status(), Status::loading);
    ASSERT_TRUE(test::waitUntil([&] { return page->status() == Status::failed; }));
}

TEST_F(DocumentPreviewTest, BytesThatAreNotAPdfAreAClearFailure)
{
    // The file is the user's own, so the server hands it over and the failure comes from reading
    // it. Its name ends in .pdf but its bytes are plain text, which leads to the generic message.
    const test::ServerFile notes = test::addOwnAttachment(bed.standin, QStringLiteral("notes.pdf"), "these are not the pages of a PDF");
    auto* page = preview(QStringLiteral("Notes"), notes.address);
    ASSERT_TRUE(window.showReady());
    ASSERT_TRUE(test::waitUntil([&] { return page->status() != Status::loading; }));
    EXPECT_EQ(page->status(), Status::failed);
    EXPECT_EQ(page->failureCard()->messageLabel()->text(), AppLocalizations::of(page).core().failureGeneric());
}

} // namespace
} // namespace velmora
