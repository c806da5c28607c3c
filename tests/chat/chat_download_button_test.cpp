// The round download control over a message's attachment, against the stand-in: it fetches the
// attachment's server file under its name, shows it downloaded in a later run, and another server
// file of the same name downloads anew beside it.

#include "features/chat/presentation/widgets/chat_agent_chip.h"
#include "features/chat/presentation/widgets/chat_download_button.h"

#include "core/common/widgets/v_download_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/services/downloads/download_index.h"
#include "core/services/downloads/file_downloads.h"
#include "dependency_injection/service_locator.h"

#include "../downloads/server_files.h"
#include "async.h"
#include "fakes/recording_file_launcher.h"
#include "fakes/recording_toast_presenter.h"
#include "research_testbed.h"
#include "themed_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Status = VDownloadButton::Status;

class ChatDownloadButtonTest : public ::testing::Test {
protected:
    // The fixture keeps its own pointers to both recorders, so a test can read what reached them
    // through the locator.
    void SetUp() override
    {
        bed.signInDemoUser();
        sl().registerSingleton<FileLauncher>(launcher);
        sl().registerSingleton<ToastPresenter>(toasts);
    }
    // The locator outlives a test, so its singletons are dropped here. This runs before the
    // fixture's members, the window among them, are destroyed.
    void TearDown() override { sl().reset(); }

    // Two calls give two objects over the same folder, so a download known to the second must have
    // been read from disk rather than from memory.
    std::shared_ptr<FileDownloads> newRun() const
    {
        // The folder's path is copied into the callback, which therefore does not refer back to
        // the fixture.
        return std::make_shared<FileDownloads>(FileDownloads::Dependencies{
            .research = bed.service, .downloadFolder = [path = folder.path()]() -> Result<QString> { return path; }});
    }

    // The attachment as a message carries it: the record's id and name, and its access token.
    Attachment attachmentOf(const QString& name, const QByteArray& bytes)
    {
        // The token given to the server must equal the one in the attachment below. Two calls with
        // the same name give two server files, told apart by their ids.
        const test::ServerFile file = test::addAttachment(bed.standin, standin::verifiedDemoAccount().email, name, bytes,
                                                          "application/pdf", "shared-token");
        return {.id = file.address.id, .name = name, .mimetype = QStringLiteral("application/pdf"),
                .accessToken = Secret(QStringLiteral("shared-token"))};
    }

    QStringList files() const
    {
        // The download index lives in the same folder as the downloads, so it is taken out to
        // leave just the fetched files for comparison.
        QStringList entries = test::entriesOf(folder.path());
        entries.removeAll(QString::fromLatin1(DownloadIndex::kFileName));
        return entries;
    }

    test::ResearchTestbed bed;
    QTemporaryDir folder;
    std::shared_ptr<test::RecordingFileLauncher> launcher = std::make_shared<test::RecordingFileLauncher>();
    std::shared_ptr<test::RecordingToastPresenter> toasts = std::make_shared<test::RecordingToastPresenter>();
    // Declared last and so destroyed first: the buttons, its children, go before the folder, the
    // recorders and the server they were built on.
    test::ThemedWindow window;
};

TEST_F(ChatDownloadButtonTest, IsARoundFortyAroundTheDownloadOfTheAttachment)
{
    const Attachment report = attachmentOf(QStringLiteral("report.pdf"), "%PDF-1.4 the report");
    std::vector<QString> tokens;
    // Set before the click, so that the first content request is already seen.
    bed.standin.server().routes().watch(QStringLiteral("/api/content/"), [&](const QHttpServerRequest& request) {
        tokens.push_back(request.url().query());
    });
    auto* control = window.add(new ChatDownloadButton(report, newRun(), &window));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(control->size(), QSize(40, 40));
    EXPECT_EQ(control->download()->fileName(), "report.pdf");
    EXPECT_EQ(control->download()->status(), Status::idle);

    QTest::mouseClick(control->download()->actionButton(), Qt::LeftButton);
    // The fetch runs through the event loop, so the status is waited for instead of read right
    // after the click.
    ASSERT_TRUE(test::waitUntil([&] { return control->download()->status() == Status::downloaded; }));
    EXPECT_EQ(files(), QStringList{QStringLiteral("report.pdf")});
    QFile copy(control->download()->localPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "%PDF-1.4 the report");
    // Must stop the test when no request came, since front() on an empty vector is undefined.
    ASSERT_FALSE(tokens.empty());
    EXPECT_TRUE(tokens.front().contains(QStringLiteral("access_token=shared-token"))) << tokens.front().toStdString();

    // A click on the ring around the inner button starts nothing of its own.
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(2, 20));
    // The point (2, 20) lies two pixels from the left edge at half the height of the 40 by 40
    // control. The file is downloaded by now, so a click that reached the inner button would have
    // shown up as an opened file.
    EXPECT_TRUE(launcher->opened.isEmpty());
    EXPECT_TRUE(toasts->shown.isEmpty());
}

TEST_F(ChatDownloadButtonTest, ALaterRunShowsTheFileDownloadedAndOpensIt)
{
    const Attachment report = attachmentOf(QStringLiteral("report.pdf"), "%PDF-1.4 kept");
    auto* first = window.add(new ChatDownloadButton(report, newRun(), &window));
    ASSERT_TRUE(window.showReady());
    QTest::mouseClick(first->download()->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return first->download()->status() == Status::downloaded; }));
    // The first control is gone before the second is built, so the status below cannot come from
    // it.
    delete first;

    auto* again = window.add(new ChatDownloadButton(report, newRun(), &window));
    again->show();
    // Read without waiting: the finished download has to be known as soon as the control is there.
    EXPECT_EQ(again->download()->status(), Status::downloaded);
    again->download()->actionButton()->setFocus(Qt::TabFocusReason);
    // Space presses a focused button, so this covers the keyboard path. On a downloaded file the
    // press opens the copy.
    QTest::keyClick(again->download()->actionButton(), Qt::Key_Space);
    EXPECT_EQ(launcher->opened.size(), 1);
    EXPECT_EQ(files(), QStringList{QStringLiteral("report.pdf")}) << "nothing is fetched again";
}

TEST_F(ChatDownloadButtonTest, AnotherServerFileOfTheSameNameDownloadsAnew)
{
    const Attachment first = attachmentOf(QStringLiteral("report.pdf"), "%PDF-1.4 first");
    const Attachment second = attachmentOf(QStringLiteral("report.pdf"), "%PDF-1.4 second");
    auto* one = window.add(new ChatDownloadButton(first, newRun(), &window));
    ASSERT_TRUE(window.showReady());
    QTest::mouseClick(one->download()->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return one->download()->status() == Status::downloaded; }));

    auto* other = window.add(new ChatDownloadButton(second, newRun(), &window));
    other->show();
    // Checked before any click, while the first report.pdf already lies in the folder: the match
    // must go by more than the name.
    EXPECT_EQ(other->download()->status(), Status::idle) << "a file of the same name is not this one's copy";
    QTest::mouseClick(other->download()->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return other->download()->status() == Status::downloaded; }));
    // The first copy keeps its name and the second gets a number before the extension.
    EXPECT_EQ(QFileInfo(other->download()->localPath()).fileName(), "report (1).pdf");
    QFile copy(other->download()->localPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "%PDF-1.4 second");
}

TEST(ChatAgentChip, WithoutAnAgentItTakesNoRoom)
{
    test::ThemedWindow window;
    auto* row = new QWidget(&window);
    auto* layout = new QHBoxLayout(row);
    // Without margins, spacing or a need to fill the row, which the stretch does, the chip's size
    // is its own.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* none = new ChatAgentChip(std::nullopt, row);
    layout->addWidget(none);
    layout->addStretch(1);
    window.add(row);
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(none->size(), QSize(0, 0));
    EXPECT_TRUE(none->accessibleName().isEmpty());
}

TEST(ChatAgentChip, NamesTheAgentAndIsAsWideAsItsName)
{
    test::ThemedWindow window;
    auto* search = window.add(new ChatAgentChip(ChatAgent{.id = 2, .name = QStringLiteral("Search"), .slug = QStringLiteral("search")}, &window));
    auto* research = window.add(new ChatAgentChip(
        ChatAgent{.id = 3, .name = QStringLiteral("Deep research agent"), .slug = QStringLiteral("research")}, &window));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(search->accessibleName(), "Search");
    EXPECT_GT(search->width(), 0);
    // Widths are compared with each other, not with pixel counts, because they depend on the font.
    EXPECT_GT(research->width(), search->width());
    EXPECT_EQ(search->height(), research->height());
}

} // namespace
} // namespace velmora
