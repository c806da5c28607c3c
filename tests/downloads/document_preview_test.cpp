// The PDF preview of a server document, fetched from the stand-in: its pages, and what it shows
// when the document is refused or unreadable.

#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_document_preview.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/services/downloads/file_downloads.h"

#include "async.h"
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

    VDocumentPreview* preview(const QString& title, const ResearchFileDownloadUrl& file, std::function<void()> onClose = {})
    {
        return window.add(new VDocumentPreview(title, serverDocument(downloads, file), std::move(onClose), &window));
    }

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
    ASSERT_TRUE(test::waitUntil([&] { return page->status() != Status::loading; }));

    ASSERT_EQ(page->status(), Status::ready);
    EXPECT_EQ(page->document()->status(), QPdfDocument::Status::Ready);
    EXPECT_GE(page->document()->pageCount(), 1);
    EXPECT_TRUE(page->view()->isVisible());
    EXPECT_EQ(page->titleLabel()->text(), "Thesis Template Preview");

    auto* close = page->findChild<QAbstractButton*>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(test::accessibleName(close), "Close");
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(closed, 1);
}

TEST_F(DocumentPreviewTest, AnotherPersonsDocumentIsRefusedWithARetry)
{
    const test::ServerFile theirs = test::addAttachment(bed.standin, standin::unverifiedDemoAccount().email,
                                                        QStringLiteral("order.pdf"), "%PDF-1.4", "application/pdf");
    auto* page = preview(QStringLiteral("S00042 Document Preview"), theirs.address);
    ASSERT_TRUE(window.showReady());
    ASSERT_TRUE(test::waitUntil([&] { return page->status() == Status::failed; }));
    EXPECT_TRUE(page->failureCard()->isVisible());
    EXPECT_EQ(page->failureCard()->messageLabel()->text(), AppLocalizations::of(page).failureAccessDenied());
    EXPECT_EQ(page->findChildren<QAbstractButton*>().size(), 1) << "no close button was asked for";

    QTest::mouseClick(page->retryButton(), Qt::LeftButton);
    EXPECT_EQ(page->status(), Status::loading);
    ASSERT_TRUE(test::waitUntil([&] { return page->status() == Status::failed; }));
}

TEST_F(DocumentPreviewTest, BytesThatAreNotAPdfAreAClearFailure)
{
    const test::ServerFile notes = test::addOwnAttachment(bed.standin, QStringLiteral("notes.pdf"), "these are not the pages of a PDF");
    auto* page = preview(QStringLiteral("Notes"), notes.address);
    ASSERT_TRUE(window.showReady());
    ASSERT_TRUE(test::waitUntil([&] { return page->status() != Status::loading; }));
    EXPECT_EQ(page->status(), Status::failed);
    EXPECT_EQ(page->failureCard()->messageLabel()->text(), AppLocalizations::of(page).failureGeneric());
}

} // namespace
} // namespace velmora
