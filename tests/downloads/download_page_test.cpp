/*
 * Checks the settings page of downloaded files from its plain functions up to real clicks and
 * keys. The first half writes files with chosen sizes and times, lists them, groups them by day
 * and compares the English and French texts. The second half opens the page over a temporary
 * folder and drives its list: folding, opening, deleting, keyboard and long press. Both halves
 * measure days against the same fixed moment, and the page receives it through a manual clock, so
 * results do not depend on the day of the run. The page loads its files asynchronously, so rows
 * may be read once loading has ended.
 */
#include "features/settings/presentation/pages/download_groups.h"
#include "features/settings/presentation/pages/download_page.h"
#include "features/settings/presentation/widgets/download_list_model.h"
#include "features/settings/presentation/widgets/download_list_view.h"

#include "core/common/layout/v_layout.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_label.h"
#include "core/platform/file_launcher.h"
#include "dependency_injection/service_locator.h"
#include "features/settings/l10n/settings_texts.h"
#include "l10n/app_localizations.h"

#include "async.h"
#include "fakes/manual_clock.h"
#include "fakes/recording_file_launcher.h"
#include "themed_window.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Local times of the tests' calendar: the first of March 2025, half an hour after midnight.
QDateTime at(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2025, month, day), QTime(hour, minute));
}

// Half an hour after midnight, so a file just 31 minutes old already belongs to yesterday. This
// tells calendar days apart from spans of 24 hours.
const QDateTime kNow = at(3, 1, 0, 30);

// A file of `size` bytes that last changed at `modified`.
void writeFile(const QString& path, qint64 size, const QDateTime& modified)
{
    // The assertions in this helper end the helper and not the test that called it; the test goes
    // on with the failure recorded.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(QByteArray(size, 'x'));
    // Written out first: a later write would set the time again.
    ASSERT_TRUE(file.flush());
    // Qt sets the time on an open file, so this happens before the file is closed.
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// Holds both languages side by side, so one table of cases can check the English and the French
// text of the same value.
class DownloadGroupsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(u"en");
    std::unique_ptr<AppLocalizations> fr = lookupAppLocalizations(u"fr");
};

TEST_F(DownloadGroupsTest, DaysAreLabelledAgainstTheLocalDateOfNow)
{
    struct Case {
        QDateTime modified;
        QString english;
        QString french;
    };
    // February 2025 has 28 days, so the 28th is the day before the first of March. At 00:30, 23:59
    // on the 28th is yesterday, while 23:59 on the 27th, little more than a day ago, already gets
    // a date.
    const std::vector<Case> cases = {
        {at(3, 1, 0, 1), "Today", "Aujourd'hui"},
        // Just before midnight, on the last day of the previous month.
        {at(2, 28, 23, 59), "Yesterday", "Hier"},
        // Other days with the month named in the language.
        {at(2, 27, 23, 59), "27 Feb 2025", "27 févr. 2025"},
        {at(1, 5, 12, 0), "05 Jan 2025", "5 janv. 2025"},
        {QDateTime(QDate(2024, 12, 31), QTime(8, 0)), "31 Dec 2024", "31 déc. 2024"},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(downloadDayLabel(*en, item.modified, kNow), item.english) << item.english.toStdString();
        EXPECT_EQ(downloadDayLabel(*fr, item.modified, kNow), item.french) << item.english.toStdString();
    }
}

TEST_F(DownloadGroupsTest, OnlyThePlainFilesDirectlyInTheFolderAreListed)
{
    writeFile(path("report.pdf"), 10, at(3, 1, 0, 10));
    ASSERT_TRUE(QDir(folder.path()).mkpath("nested"));
    writeFile(path("nested/inside.pdf"), 10, at(3, 1, 0, 10));
    // The download service's own bookkeeping is hidden.
    writeFile(path(".velmora-downloads.json"), 10, at(3, 1, 0, 10));
    writeFile(path(".download-abc.part"), 10, at(3, 1, 0, 10));

    const auto files = listDownloadedFiles(folder.path());
    // One of the four files written above remains: the nested one and the two bookkeeping files
    // are left out, and so is the folder itself.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "report.pdf");
    EXPECT_EQ(files[0].path, path("report.pdf"));
    // A missing folder and an empty path give an empty list and not a failure, so callers need no
    // check of their own.
    EXPECT_TRUE(listDownloadedFiles(path("missing")).empty());
    EXPECT_TRUE(listDownloadedFiles(QString()).empty());
}

// The letters at the start of the names fix the listing order. A group takes its place from its
// first file: a opens 27 February, b opens today, c opens yesterday, and d joins today. Inside
// today, d from 00:20 stands before b from 00:05.
TEST_F(DownloadGroupsTest, GroupsStandInListingOrderWithTheNewestFileFirstInside)
{
    writeFile(path("a-old.pdf"), 1, at(2, 27, 9, 0));
    writeFile(path("b-morning.pdf"), 1, at(3, 1, 0, 5));
    writeFile(path("c-yesterday.pdf"), 1, at(2, 28, 23, 59));
    writeFile(path("d-later.pdf"), 1, at(3, 1, 0, 20));

    const auto groups = groupDownloadsByDay(*en, listDownloadedFiles(folder.path()), kNow);

    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].label, "27 Feb 2025");
    EXPECT_EQ(groups[1].label, "Today");
    ASSERT_EQ(groups[1].files.size(), 2u);
    EXPECT_EQ(groups[1].files[0].name, "d-later.pdf");
    EXPECT_EQ(groups[1].files[1].name, "b-morning.pdf");
    EXPECT_EQ(groups[2].label, "Yesterday");
}

TEST_F(DownloadGroupsTest, CountsFollowTheLanguagesPluralRuleInCompactStyle)
{
    struct Case {
        qint64 count;
        QString english;
        QString french;
    };
    // Zero is plural in English and singular in French. For 1500 the number itself picks the
    // plural form, while the shortened text, 1.5K or 1,5 k, is what gets displayed.
    const std::vector<Case> cases = {
        {0, "0 Downloads", "0 Téléchargement"},
        {1, "1 Download", "1 Téléchargement"},
        {2, "2 Downloads", "2 Téléchargements"},
        {1500, "1.5K Downloads", "1,5\u00a0k Téléchargements"},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(en->settings().downloadsCount(int(item.count), compactCount(*en, item.count)), item.english);
        EXPECT_EQ(fr->settings().downloadsCount(int(item.count), compactCount(*fr, item.count)), item.french);
    }
}

TEST_F(DownloadGroupsTest, SizesAreKilobytesWithOneDecimal)
{
    struct Case {
        qint64 bytes;
        QString english;
        QString french;
    };
    // 1536 / 1024 gives 1.5. Larger files stay in kilobytes, so 1 MB reads 1024.0, and the decimal
    // sign is a point in French too.
    const std::vector<Case> cases = {
        {1536, "Size: 1.5 KB", "Taille\u00a0: 1.5 Ko"},
        {0, "Size: 0.0 KB", "Taille\u00a0: 0.0 Ko"},
        {1024 * 1024, "Size: 1024.0 KB", "Taille\u00a0: 1024.0 Ko"},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(en->settings().downloadsSize(kilobytesText(item.bytes)), item.english);
        EXPECT_EQ(fr->settings().downloadsSize(kilobytesText(item.bytes)), item.french);
    }
}

// The page over a temporary folder, in a window of a language, with the clock at kNow.
class DownloadPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        sl().registerSingleton<FileLauncher>(launcher);
    }
    void TearDown() override { sl().reset(); }

    QString path(const QString& name) const { return folder.filePath(name); }

    // Opening a page again replaces the window and destroys the earlier one with its page, so
    // pointers from a previous call must not be used afterwards.
    DownloadPage* openPage(const QString& language = QStringLiteral("en"), Brightness brightness = Brightness::light,
                           QSize size = QSize(900, 700))
    {
        window = std::make_unique<test::ThemedWindow>(brightness, language, size);
        window->column->setContentsMargins(0, 0, 0, 0);
        const QString listed = folder.path();
        auto* page = new DownloadPage({.downloadDirectory = [listed]() -> Result<QString> { return listed; },
                                       .clock = clock},
                                      window.get());
        // The window's closing stretch takes almost nothing from the page.
        window->column->addWidget(page, 1000);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(window->showReady());
        EXPECT_TRUE(test::waitUntil([page] { return !page->isLoading(); }));
        return page;
    }

    // The centre of a row of the list, in its viewport.
    static QPoint rowCentre(DownloadListView* list, int row) { return list->contentRect(row).center(); }

    // Waits for a dialog over the window and returns the last one in the list. The result is null
    // if none appears in time, so callers check it before clicking.
    PresenterOverlay* openDialog() const
    {
        PresenterOverlay* overlay = nullptr;
        test::waitUntil([&] {
            const auto open = PresenterOverlay::openOver(window.get());
            overlay = open.isEmpty() ? nullptr : open.back();
            return overlay != nullptr;
        });
        if (overlay) {
            overlay->settle();
        }
        return overlay;
    }

    QTemporaryDir folder;
    // The page asks this clock for the time, which keeps "Today" on the first of March 2025.
    std::shared_ptr<test::ManualClock> clock = std::make_shared<test::ManualClock>(kNow.toMSecsSinceEpoch());
    std::shared_ptr<test::RecordingFileLauncher> launcher = std::make_shared<test::RecordingFileLauncher>();
    // Declared last and so destroyed first: the page is gone before the folder it lists is
    // removed.
    std::unique_ptr<test::ThemedWindow> window;
};

TEST_F(DownloadPageTest, AnEmptyFolderShowsTheEmptyStateUnderThePageTitle)
{
    for (const QString language : {"en", "fr"}) {
        DownloadPage* page = openPage(language);
        EXPECT_TRUE(page->frame()->isVisible());
        EXPECT_EQ(page->frame()->appBar()->findChild<VLabel*>("title")->text(),
                  language == "en" ? "Downloads" : "Téléchargements");
        EXPECT_TRUE(page->emptyState()->isVisible());
        EXPECT_FALSE(page->list()->isVisible());
        EXPECT_EQ(page->emptyState()->findChild<VLabel*>("emptyTitle")->text(),
                  language == "en" ? "No Downloads available" : "Aucun téléchargement disponible");
    }
}

TEST_F(DownloadPageTest, AFolderThatCannotBeHadShowsTheEmptyState)
{
    // Built by hand because openPage supplies a folder that exists. The page must still finish
    // loading when the folder is refused.
    window = std::make_unique<test::ThemedWindow>();
    auto* page = new DownloadPage(
        {.downloadDirectory = []() -> Result<QString> { return fail(FailureKind::Storage, "no folder"); },
         .clock = clock},
        window.get());
    window->column->addWidget(page, 1);
    ASSERT_TRUE(window->showReady());
    ASSERT_TRUE(test::waitUntil([page] { return !page->isLoading(); }));
    EXPECT_TRUE(page->emptyState()->isVisible());
}

TEST_F(DownloadPageTest, TheFilesAreShownByDayAndAHeaderFoldsItsFiles)
{
    writeFile(path("notes.txt"), 1536, at(3, 1, 0, 5));
    writeFile(path("paper.pdf"), 2048, at(3, 1, 0, 20));
    writeFile(path("old.pdf"), 10, at(2, 28, 23, 59));
    DownloadPage* page = openPage();
    DownloadListView* list = page->list();
    // A reference to the page's own model, so the row counts below follow each fold without being
    // fetched again.
    DownloadListModel& rows = page->files();
    ASSERT_TRUE(list->isVisible());

    // Today's header, its two files (newest first), yesterday's header and its file.
    ASSERT_EQ(rows.rowCount(), 5);
    EXPECT_TRUE(rows.isHeader(0));
    EXPECT_EQ(rows.groupAt(0).label, "Today");
    EXPECT_EQ(rows.fileAt(1)->name, "paper.pdf");
    EXPECT_EQ(rows.fileAt(2)->name, "notes.txt");
    EXPECT_EQ(rows.fileAt(2)->size, 1536);
    EXPECT_EQ(rows.groupAt(3).label, "Yesterday");

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
    // Folding today hides its two files, 5 - 2 = 3 rows, and yesterday's header moves up from row
    // 3 to row 1.
    EXPECT_EQ(rows.rowCount(), 3);
    EXPECT_FALSE(rows.isExpanded(0));
    EXPECT_EQ(rows.groupAt(1).label, "Yesterday");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
    EXPECT_EQ(rows.rowCount(), 5);
    // A press on a file row itself opens nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
    EXPECT_TRUE(launcher->opened.isEmpty());
}

TEST_F(DownloadPageTest, TheOpenButtonOpensDocumentsAndShowsAnythingElseInItsFolder)
{
    writeFile(path("paper.pdf"), 100, at(3, 1, 0, 20));
    writeFile(path("tool.sh"), 100, at(3, 1, 0, 10));
    // Made executable by its owner, so the file could really be run if it were opened directly.
    QFile(path("tool.sh")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    DownloadPage* page = openPage();
    DownloadListView* list = page->list();
    // The clicks below go by row number, so the order is confirmed first: 00:20 before 00:10,
    // under the header in row 0.
    ASSERT_EQ(page->files().fileAt(1)->name, "paper.pdf");
    ASSERT_EQ(page->files().fileAt(2)->name, "tool.sh");

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->openButtonRect(1).center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->openButtonRect(2).center());

    const QString canonicalFolder = QDir(folder.path()).canonicalPath();
    // In click order: the document by its own path, then the folder in place of the script.
    EXPECT_EQ(launcher->opened, QStringList({canonicalFolder + "/paper.pdf", canonicalFolder}));
    EXPECT_TRUE(QFile::exists(path("tool.sh")));
}

TEST_F(DownloadPageTest, TheOpenButtonSaysWhatItDoes)
{
    writeFile(path("paper.pdf"), 100, at(3, 1, 0, 20));
    for (const QString language : {"en", "fr"}) {
        DownloadListView* list = openPage(language)->list();
        const QPoint button = list->openButtonRect(1).center();
        // The event is sent straight to the viewport, so the test need not hover and wait for the
        // tooltip delay.
        QHelpEvent help(QEvent::ToolTip, button, list->viewport()->mapToGlobal(button));
        QCoreApplication::sendEvent(list->viewport(), &help);
        EXPECT_EQ(QToolTip::text(), language == "en" ? "Open file" : "Ouvrir le fichier");
        // The tooltip belongs to the application and not to the window, so it is dismissed before
        // the next language is tried.
        QToolTip::hideText();
    }
}

TEST_F(DownloadPageTest, CancellingTheConfirmationKeepsTheFileAndConfirmingDeletesItAndReloads)
{
    writeFile(path("keep.pdf"), 100, at(3, 1, 0, 20));
    writeFile(path("drop.pdf"), 100, at(3, 1, 0, 10));
    DownloadPage* page = openPage();
    DownloadListView* list = page->list();
    ASSERT_EQ(page->files().fileAt(2)->name, "drop.pdf");

    // What the platform sends for a right click on the row.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, rowCentre(list, 2), list->viewport()->mapToGlobal(rowCentre(list, 2)));
    QCoreApplication::sendEvent(list->viewport(), &menu);
    PresenterOverlay* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QAbstractButton*>("cancelDelete"), Qt::LeftButton);
    // The cancelled dialog has to be gone before the next one is asked for, or openDialog could
    // return the old one.
    ASSERT_TRUE(test::waitUntil([&] { return PresenterOverlay::openOver(window.get()).isEmpty(); }));
    EXPECT_TRUE(QFile::exists(path("drop.pdf")));
    EXPECT_EQ(page->files().rowCount(), 3);

    // Created after the first load and after the cancelled deletion, so a count of 1 stands for
    // the reload that follows the confirmed one.
    QSignalSpy reloaded(page, &DownloadPage::filesLoaded);
    QCoreApplication::sendEvent(list->viewport(), &menu);
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QAbstractButton*>("confirmDelete"), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return reloaded.count() == 1; }));
    EXPECT_FALSE(QFile::exists(path("drop.pdf")));
    EXPECT_TRUE(QFile::exists(path("keep.pdf")));
    // Today's header and the one file left. The list was built anew from the folder.
    ASSERT_EQ(page->files().rowCount(), 2);
    EXPECT_EQ(page->files().fileAt(1)->name, "keep.pdf");
}

// Space and Return both fold or unfold on a header, Return opens on a file row, and Delete asks
// before removing. The steps depend on one another, since each starts from the row the last one
// left current.
TEST_F(DownloadPageTest, TheKeyboardReachesEveryAction)
{
    writeFile(path("only.pdf"), 100, at(3, 1, 0, 20));
    DownloadPage* page = openPage();
    DownloadListView* list = page->list();
    // The window's activation may have given the list the focus already, not from the keyboard.
    list->clearFocus();
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->showsKeyboardFocus());
    ASSERT_EQ(list->currentIndex().row(), 0);

    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(page->files().rowCount(), 1);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(page->files().rowCount(), 2);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(launcher->opened.size(), 1);

    QSignalSpy reloaded(page, &DownloadPage::filesLoaded);
    QTest::keyClick(list, Qt::Key_Delete);
    PresenterOverlay* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QAbstractButton*>("confirmDelete"), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return reloaded.count() == 1; }));
    // Deleting the last file leaves no lone header behind: the page changes to its empty state.
    EXPECT_TRUE(page->emptyState()->isVisible());
}

TEST_F(DownloadPageTest, ALongPressOnAFileAsksToDeleteIt)
{
    writeFile(path("only.pdf"), 100, at(3, 1, 0, 20));
    DownloadListView* list = openPage()->list();
    // Pressed and not yet released. The long press runs its time while openDialog waits in the
    // event loop.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
    PresenterOverlay* dialog = openDialog();
    // Released before the null check, so a failure there does not leave the mouse button held
    // down.
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->findChild<QAbstractButton*>("confirmDelete"), nullptr);
    // Letting go after the long press opens nothing.
    EXPECT_TRUE(launcher->opened.isEmpty());
}

// Nothing stretched on the widest window: the rows keep their reading width.
TEST_F(DownloadPageTest, TheListKeepsItsReadingWidthOnNarrowAndWideWindows)
{
    writeFile(path("Literature review.pdf"), 245'760, at(3, 1, 0, 20));
    writeFile(path("Thesis Template.docx"), 1'536, at(3, 1, 0, 10));
    writeFile(path("Defence slides.pptx"), 3'481'600, at(2, 28, 18, 0));
    for (const int width : {900, 2560}) {
        DownloadPage* page = openPage(QStringLiteral("en"), Brightness::light, QSize(width, 720));
        ASSERT_TRUE(page->list()->isVisible());
        // An upper bound and not an equality, because a narrow window may give the rows less than
        // the full reading width.
        EXPECT_LE(page->list()->contentRect(0).width(), DownloadListView::kContentWidth) << width;
    }
}

} // namespace
} // namespace velmora
