// The download button on screen, with real clicks and keys, against the stand-in: its three states,
// the ring's percentage, opening through the guarded opener, failures as toasts, and a transfer
// cancelled when the button leaves the screen.

#include "core/common/widgets/v_circular_progress_indicator.h"
#include "core/common/widgets/v_download_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/services/downloads/download_index.h"
#include "core/services/downloads/file_downloads.h"
#include "core/theme/app_icons.h"
#include "dependency_injection/service_locator.h"

#include "async.h"
#include "core/l10n/core_texts.h"
#include "fakes/recording_file_launcher.h"
#include "fakes/recording_toast_presenter.h"
#include "research_testbed.h"
#include "server_files.h"
#include "themed_window.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Status = VDownloadButton::Status;

// Each test gets its own server, folder, service and window, while the launcher and toast
// presenter are handed over through the global service locator. The members are built in the order
// they are declared, so the later ones may use the earlier ones. They are destroyed in reverse, so
// the window takes its buttons with it while the service, folder and server still exist.
class DownloadButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bed.signInDemoUser();
        // Registered under the interface types, so that what the code under test opens or reports
        // lands in lists the tests can read, and no program is started.
        sl().registerSingleton<FileLauncher>(launcher);
        sl().registerSingleton<ToastPresenter>(toasts);
    }
    // The locator outlives the fixture. Without the reset, the next test would meet this test's
    // launcher and toasts.
    void TearDown() override { sl().reset(); }

    // Reads `downloads` at the moment of the call, so a test that replaces the service gets the
    // new one in the buttons it makes afterwards. The button is a child of the window, which
    // deletes it unless a test does so first.
    VDownloadButton* button(const ResearchFileDownloadUrl& file, const QString& name)
    {
        return window.add(new VDownloadButton(downloads, file, name, {}, &window));
    }

    // The service keeps its index in the download folder itself. The index is taken out here so
    // that expectations can name just the downloads, and an empty list means that nothing was left
    // behind.
    QStringList files() const
    {
        QStringList entries = test::entriesOf(folder.path());
        entries.removeAll(QString::fromLatin1(DownloadIndex::kFileName));
        return entries;
    }

    // Has to be called before the click that sends the request. With the defaults, 320 KB goes out
    // as about 20 pieces with 20 ms between them, some 400 ms in all, which leaves the tests time
    // to observe a transfer in progress.
    void deliverSlowly(standin::Delivery delivery = {.pieceBytes = 16 * 1024, .pauseMs = 20})
    {
        bed.standin.server().routes().deliverNext(QStringLiteral("/api/content/"), delivery);
    }

    test::ResearchTestbed bed;
    QTemporaryDir folder;
    // The lambda holds its own copy of the path, so it does not depend on the fixture staying in
    // place. It reads `bed` and `folder`, which must therefore stay declared above it.
    std::shared_ptr<FileDownloads> downloads = std::make_shared<FileDownloads>(FileDownloads::Dependencies{
        .research = bed.service, .downloadFolder = [path = folder.path()]() -> Result<QString> { return path; }});
    std::shared_ptr<test::RecordingFileLauncher> launcher = std::make_shared<test::RecordingFileLauncher>();
    std::shared_ptr<test::RecordingToastPresenter> toasts = std::make_shared<test::RecordingToastPresenter>();
    test::ThemedWindow window;
};

// Follows one button through idle, downloading and downloaded, checking at each stage which of the
// ring and the action button is on screen and what the action button offers.
TEST_F(DownloadButtonTest, DownloadsWithItsRingThenOpensTheCopy)
{
    const test::ServerFile report =
        test::addOwnAttachment(bed.standin, QStringLiteral("report.pdf"), "%PDF-1.4\n" + test::patternBytes(320 * 1024));
    auto* download = button(report.address, QStringLiteral("report.pdf"));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(download->status(), Status::idle);
    EXPECT_EQ(test::accessibleName(download->actionButton()), "Download");
    EXPECT_EQ(download->actionButton()->toolTip(), "Download");
    EXPECT_TRUE(hasIcon(download->actionButton()->iconName()));

    deliverSlowly();
    QTest::mouseClick(download->actionButton(), Qt::LeftButton);
    // Read straight after the click with no waiting: the button must change state within the click
    // itself, before the server has answered.
    EXPECT_EQ(download->status(), Status::downloading);
    EXPECT_TRUE(download->ring()->isVisible());
    EXPECT_FALSE(download->actionButton()->isVisible());

    // Both bounds are strict, so the readings below come from the middle of the transfer and not
    // from its start or end values.
    ASSERT_TRUE(test::waitUntil([&] { return download->progress() > 0 && download->progress() < 1; }));
    // No events are processed between this line and the two checks after it, so progress, ring and
    // label are compared as of the same moment.
    const qreal seen = download->progress();
    EXPECT_EQ(download->ring()->percent(), seen);
    // The cast cuts the fraction off instead of rounding. A first piece of 16,384 out of 327,689
    // bytes is 0.04999, which reads 4% and not 5%.
    EXPECT_EQ(download->percentLabel()->text(), QString::number(int(seen * 100)) + QStringLiteral("%"));

    ASSERT_TRUE(test::waitUntil([&] { return download->status() == Status::downloaded; }));
    EXPECT_EQ(download->progress(), 1);
    EXPECT_EQ(download->localPath(), QDir(folder.path()).filePath(QStringLiteral("report.pdf")));
    EXPECT_TRUE(download->actionButton()->isVisible());
    EXPECT_EQ(test::accessibleName(download->actionButton()), "Open file");
    EXPECT_EQ(download->actionButton()->iconName(), "file_open");
    EXPECT_TRUE(hasIcon(QStringLiteral("file_open")));
    // Finishing a download does not open it by itself; that takes the second click below.
    EXPECT_TRUE(launcher->opened.isEmpty());
    EXPECT_TRUE(toasts->shown.isEmpty());

    QTest::mouseClick(download->actionButton(), Qt::LeftButton);
    // Compared in canonical form because the temporary folder may be reached through a symbolic
    // link, in which case the plain local path would differ from the one the launcher was given.
    EXPECT_EQ(launcher->opened, QStringList{QFileInfo(download->localPath()).canonicalFilePath()});
    // A repeated download would show up as a second entry, since a taken name leads to a numbered
    // one such as "report (1).pdf".
    EXPECT_EQ(files(), QStringList{QStringLiteral("report.pdf")}) << "opening downloads nothing again";
}

TEST_F(DownloadButtonTest, TheKeyboardStartsTheDownload)
{
    const test::ServerFile notes = test::addOwnAttachment(bed.standin, QStringLiteral("notes.txt"), "notes");
    auto* download = button(notes.address, QStringLiteral("notes.txt"));
    ASSERT_TRUE(window.showReady());
    download->actionButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(download->actionButton(), Qt::Key_Space);
    ASSERT_TRUE(test::waitUntil([&] { return download->status() == Status::downloaded; }));
}

// The second button has to learn about the copy from what the first service left in the folder,
// because the service object itself is replaced in between.
TEST_F(DownloadButtonTest, AnEarlierCopyOfTheSameServerFileOpensAtOnceEvenAfterARestart)
{
    const test::ServerFile report = test::addOwnAttachment(bed.standin, QStringLiteral("report.pdf"), "%PDF-1.4 report");
    auto* first = button(report.address, QStringLiteral("report.pdf"));
    ASSERT_TRUE(window.showReady());
    QTest::mouseClick(first->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return first->status() == Status::downloaded; }));
    delete first;

    // A new run: a new service over the same folder.
    downloads = std::make_shared<FileDownloads>(FileDownloads::Dependencies{
        .research = bed.service, .downloadFolder = [path = folder.path()]() -> Result<QString> { return path; }});
    auto* again = button(report.address, QStringLiteral("report.pdf"));
    // The window is already on screen and showReady is not called a second time, so the late
    // button is shown by hand.
    again->show();
    // No click and no wait come before this check: the button finds the earlier copy on its own
    // and skips the idle state.
    EXPECT_EQ(again->status(), Status::downloaded);
    QTest::mouseClick(again->actionButton(), Qt::LeftButton);
    EXPECT_EQ(launcher->opened.size(), 1);
    EXPECT_EQ(files(), QStringList{QStringLiteral("report.pdf")});
}

// A matching name in the folder is not enough to count as downloaded. The file written here has no
// entry in the index, so the button starts idle.
TEST_F(DownloadButtonTest, AnotherFileOfTheSameNameIsNotTheServerFilesCopy)
{
    QFile mine(QDir(folder.path()).filePath(QStringLiteral("report.pdf")));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("the person's own report");
    mine.close();
    const test::ServerFile report = test::addOwnAttachment(bed.standin, QStringLiteral("report.pdf"), "%PDF-1.4 server");

    auto* download = button(report.address, QStringLiteral("report.pdf"));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(download->status(), Status::idle);
    QTest::mouseClick(download->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return download->status() == Status::downloaded; }));
    // The name is taken, so the number goes in before the extension and the person's file is not
    // written over.
    EXPECT_EQ(QFileInfo(download->localPath()).fileName(), "report (1).pdf");
    QTest::mouseClick(download->actionButton(), Qt::LeftButton);
    EXPECT_EQ(launcher->opened, QStringList{QFileInfo(download->localPath()).canonicalFilePath()});
}

TEST_F(DownloadButtonTest, ACopyDeletedByHandIsDownloadedAgain)
{
    const test::ServerFile notes = test::addOwnAttachment(bed.standin, QStringLiteral("notes.txt"), "notes");
    auto* first = button(notes.address, QStringLiteral("notes.txt"));
    ASSERT_TRUE(window.showReady());
    QTest::mouseClick(first->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return first->status() == Status::downloaded; }));
    // Removed behind the button's back. The button was already in the downloaded state, so the
    // next click is an attempt to open a missing file.
    ASSERT_TRUE(QFile::remove(first->localPath()));

    QTest::mouseClick(first->actionButton(), Qt::LeftButton);
    EXPECT_TRUE(launcher->opened.isEmpty()) << "a file that is gone opens nothing";

    // A new button looks the copy up afresh, finds no file behind the index entry and offers the
    // download again.
    auto* second = button(notes.address, QStringLiteral("notes.txt"));
    EXPECT_EQ(second->status(), Status::idle);
}

TEST_F(DownloadButtonTest, AProgramIsShownInItsFolderAndNeverRun)
{
    const test::ServerFile program =
        test::addOwnAttachment(bed.standin, QStringLiteral("setup.sh"), "#!/bin/sh\necho installed > ~/owned\n");
    auto* download = button(program.address, QStringLiteral("setup.sh"));
    ASSERT_TRUE(window.showReady());
    QTest::mouseClick(download->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return download->status() == Status::downloaded; }));
    // The saved script has no execute permission, whatever its name and first line say.
    EXPECT_FALSE(QFileInfo(download->localPath()).isExecutable());

    QTest::mouseClick(download->actionButton(), Qt::LeftButton);
    // The launcher receives the folder and not the script, so the click shows where the file is
    // without running it.
    EXPECT_EQ(launcher->opened, QStringList{QFileInfo(folder.path()).canonicalFilePath()});
}

TEST_F(DownloadButtonTest, LeavingTheScreenCancelsTheTransferAndRemovesThePart)
{
    // 512 KB in 16 KB pieces makes 32 pieces, about 640 ms at the default pause, so the transfer
    // is still running when the button is deleted.
    const test::ServerFile big = test::addOwnAttachment(bed.standin, QStringLiteral("thesis.pdf"), test::patternBytes(512 * 1024));
    QPointer<VDownloadButton> download = button(big.address, QStringLiteral("thesis.pdf"));
    ASSERT_TRUE(window.showReady());
    deliverSlowly();
    QTest::mouseClick(download->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return download->progress() > 0; }));
    // Guards the point of the test: with a finished transfer there would be nothing left to
    // cancel.
    ASSERT_LT(download->progress(), 1);

    delete download;
    // Polled, because the partial file may go away some time after the destructor has returned.
    ASSERT_TRUE(test::waitUntil([&] { return files().isEmpty(); }));
    EXPECT_EQ(downloads->localCopy(big.address), std::nullopt);
    EXPECT_TRUE(toasts->shown.isEmpty()) << "cancelling is silent";
}

TEST_F(DownloadButtonTest, AFailureShowsAToastAndOffersTheDownloadAgain)
{
    // The attachment belongs to another account, so the server refuses it to the demo user signed
    // in by SetUp.
    const test::ServerFile theirs = test::addAttachment(bed.standin, standin::unverifiedDemoAccount().email,
                                                        QStringLiteral("private.pdf"), "theirs");
    auto* download = button(theirs.address, QStringLiteral("private.pdf"));
    ASSERT_TRUE(window.showReady());
    QTest::mouseClick(download->actionButton(), Qt::LeftButton);
    // Waits for the toast and not for the status, because idle is the state both before the click
    // and after the failure.
    ASSERT_TRUE(test::waitUntil([&] { return !toasts->shown.isEmpty(); }));

    EXPECT_EQ(download->status(), Status::idle);
    EXPECT_EQ(download->progress(), 0);
    EXPECT_EQ(toasts->shown.front().toast.type, FlushBarType::error);
    EXPECT_EQ(toasts->shown.front().toast.message,
              QStringLiteral("Download failed: ") + AppLocalizations::of(download).core().failureAccessDenied());
    // The refused transfer leaves neither an empty file nor a partial one.
    EXPECT_EQ(files(), QStringList());
    EXPECT_EQ(test::accessibleName(download->actionButton()), "Download");
}

TEST_F(DownloadButtonTest, WithoutALengthTheRingStaysAtZeroUntilTheEnd)
{
    const test::ServerFile big = test::addOwnAttachment(bed.standin, QStringLiteral("data.csv"), test::patternBytes(200 * 1024));
    // Without a length there is no total to divide by, so no fraction can be worked out while the
    // bytes arrive.
    deliverSlowly({.pieceBytes = 16 * 1024, .pauseMs = 15, .withoutLength = true});
    auto* download = button(big.address, QStringLiteral("data.csv"));
    ASSERT_TRUE(window.showReady());
    qreal highestWhileDownloading = 0;
    QStringList labels;
    QTimer watch;
    // The timer fires inside the event loop that waitUntil runs. The lambda refers to the locals
    // above, which outlive the timer because they are declared before it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Readings are limited to the downloading state, since the finished state moves progress
        // to 1 and would spoil the maximum.
        if (download->status() == Status::downloading) {
            highestWhileDownloading = std::max(highestWhileDownloading, download->progress());
            labels.append(download->percentLabel()->text());
        }
    });
    watch.start(5);
    QTest::mouseClick(download->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return download->status() == Status::downloaded; }));
    EXPECT_EQ(highestWhileDownloading, 0);
    // Shows that the timer did sample the transfer. Otherwise the maximum would be 0 simply
    // because nothing had been read.
    EXPECT_FALSE(labels.isEmpty());
    labels.removeDuplicates();
    EXPECT_EQ(labels, QStringList{QStringLiteral("0%")});
    QFile copy(download->localPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The end of the data is recognised without an announced length, and the copy holds every
    // byte.
    EXPECT_EQ(copy.readAll(), big.bytes);
}

// A caller's name without an extension (a template's "Thesis Template") gets the server file's, so the
// guarded opener can choose its program; a name with one keeps it.
TEST_F(DownloadButtonTest, ANameWithoutExtensionTakesTheServerFilesOne)
{
    // The space after \x04 is needed: a hex escape takes in as many hex digits as follow it, and
    // the space ends it.
    const test::ServerFile thesis = test::addOwnAttachment(bed.standin, QStringLiteral("thesis.docx"), "PK\x03\x04 thesis");
    const test::ServerFile slides = test::addOwnAttachment(bed.standin, QStringLiteral("slides.pptx"), "PK\x03\x04 slides");
    auto* named = button(thesis.address, QStringLiteral("Thesis Template"));
    // The server's file is a .pptx and the given name ends in .odp, so the saved name shows which
    // of the two extensions wins.
    auto* kept = window.add(new VDownloadButton(downloads, slides.address, QStringLiteral("Defence.odp"),
                                                {.nameAsTooltip = true}, &window));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(kept->actionButton()->toolTip(), "Defence.odp") << "the name as its tooltip";
    // Renamed before the click. The new name reaches both the tooltip and the file saved further
    // down.
    kept->setFileName(QStringLiteral("Soutenance.odp"));
    EXPECT_EQ(kept->actionButton()->toolTip(), "Soutenance.odp");
    QTest::mouseClick(named->actionButton(), Qt::LeftButton);
    QTest::mouseClick(kept->actionButton(), Qt::LeftButton);
    // Two transfers run side by side through the same service, so the wait covers both.
    ASSERT_TRUE(test::waitUntil([&] { return named->status() == Status::downloaded && kept->status() == Status::downloaded; }));
    EXPECT_EQ(QFileInfo(named->localPath()).fileName(), "Thesis Template.docx");
    EXPECT_EQ(QFileInfo(kept->localPath()).fileName(), "Soutenance.odp");
    QTest::mouseClick(named->actionButton(), Qt::LeftButton);
    EXPECT_EQ(launcher->opened, QStringList{QFileInfo(named->localPath()).canonicalFilePath()});
}

TEST_F(DownloadButtonTest, FrenchTextsAndTheSmallerIcon)
{
    // The fixture's window is in English, so this test brings its own. It is a local and is gone
    // before TearDown resets the locator.
    test::ThemedWindow french(Brightness::dark, QStringLiteral("fr"));
    const test::ServerFile notes = test::addOwnAttachment(bed.standin, QStringLiteral("notes.txt"), "notes");
    auto* download = french.add(new VDownloadButton(downloads, notes.address, QStringLiteral("notes.txt"), {.iconSize = 20}, &french));
    EXPECT_EQ(test::accessibleName(download->actionButton()), "Télécharger");
    // The ring grows with the icon: 20 pixels of icon give a ring of 32, which is 12 more.
    EXPECT_EQ(download->ring()->width(), 32);
    ASSERT_TRUE(french.showReady());
    QTest::mouseClick(download->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return download->status() == Status::downloaded; }));
    EXPECT_EQ(test::accessibleName(download->actionButton()), "Ouvrir le fichier");
    EXPECT_EQ(download->percentLabel()->text(), "100%");
}

} // namespace
} // namespace velmora
