// An assistant answer as a PDF: the file name from its first words and the day, the picture sizes
// the slideshow shows, the export of a stand-in answer into the download folder (read back with
// QtPdf, never overwriting an earlier one, opened through the guarded opener, no picture embedded,
// no answer text in the log) and the three share attempts with their toast.

#include "core/error/failure_text.h"
#include "core/l10n/core_texts.h"
#include "core/platform/file_launcher.h"
#include "core/utils/dates.h"
#include "dependency_injection/service_locator.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/export/answer_exports.h"
#include "features/chat/presentation/widgets/chat_image_slideshow.h"
#include "features/chat/utils/answer_pdf.h"
#include "l10n/app_localizations.h"

#include "async.h"
#include "discuss/assistant_answers.h"
#include "fakes/manual_clock.h"
#include "fakes/recording_file_launcher.h"
#include "fakes/recording_toast_presenter.h"
#include "fakes/scripted_share_service.h"
#include "log_capture.h"
#include "themed_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The day passed to the title cases; the export tests expect the same date in their file names, so
// the clock of the fixture below has to be changed together with it.
const QDate kDay(2026, 3, 7);

TEST(AnswerPdfTitle, FirstWordsKeptToSafeLettersWithTheDay)
{
    // Letters outside ASCII are dropped, not replaced: "Étude" gives "tude", and Japanese text
    // leaves only the date, with no leading underscore. At most four words are used, and a lone
    // "#" leaves just three of them although a fourth would fit. A single word of 40 letters is
    // cut to 27. Hyphens and underscores inside a word stay, while a code fence line and tags
    // vanish.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("Hello, world! How are you?"), QStringLiteral("Hello_world_How_are_2026-03-07.pdf")},
        {QStringLiteral("?! … «» ¿¡"), QStringLiteral("2026-03-07.pdf")},
        {QStringLiteral("日本語 の 答え"), QStringLiteral("2026-03-07.pdf")},
        {QStringLiteral("Étude des données publiques"), QStringLiteral("tude_des_donnes_publiques_2026-03-07.pdf")},
        {QString(40, u'a') + QStringLiteral(" rest"), QString(27, u'a') + QStringLiteral("_2026-03-07.pdf")},
        {QStringLiteral("# Findings of the survey today"), QStringLiteral("Findings_of_the_2026-03-07.pdf")},
        {QStringLiteral("```markdown\n<b>Sea</b>   level\trise   research_report"), QStringLiteral("Sea_level_rise_2026-03-07.pdf")},
        {QStringLiteral("self-report and well_being notes"), QStringLiteral("self-report_and_well_being_2026-03-07.pdf")},
        {QString(), QStringLiteral("2026-03-07.pdf")},
    };
    for (const auto& [answer, expected] : cases) {
        EXPECT_EQ(generatePDFTitle(answer, kDay), expected) << answer.toStdString();
    }
}

TEST(SlideshowFileSize, OneDecimalInTheLargestUnitReached)
{
    const auto english = lookupAppLocalizations(QStringLiteral("en"));
    // The unit is chosen before rounding: 1048575 is one byte short of a megabyte, so it is
    // divided by 1024 only and 1023.999 prints as "1024.0 KB". Zero and negative sizes share a
    // plain "0 B" without a decimal, unlike 500, which prints "500.0 B".
    const std::vector<std::pair<qint64, const char*>> cases = {
        {-5, "0 B"},
        {0, "0 B"},
        {500, "500.0 B"},
        {1536, "1.5 KB"},
        {1048575, "1024.0 KB"},
        {1048576, "1.0 MB"},
        {qint64(1) << 30, "1.0 GB"},
        // Past the last unit the size stays in gigabytes.
        {qint64(1) << 41, "2048.0 GB"},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(ChatImageSlideshow::formatFileSize(bytes, english->chat()), QString::fromUtf8(expected)) << bytes;
    }
    // French changes the decimal sign, the unit letters and the gap before the unit, which is a
    // no-break space; an ordinary space in the expected text would not compare equal.
    const auto french = lookupAppLocalizations(QStringLiteral("fr"));
    EXPECT_EQ(ChatImageSlideshow::formatFileSize(1536, french->chat()), QStringLiteral("1,5\u00a0Ko"));
    EXPECT_EQ(ChatImageSlideshow::formatFileSize(0, french->chat()), QStringLiteral("0\u00a0o"));
}

// Uses at(), so an index past the last answer throws instead of reading beyond the list.
QString standinAnswer(std::size_t index)
{
    return QString::fromStdString(standin::assistantAnswers("en_US").at(index).markdown);
}

// Wires an exporter to recorders. The share service and the clock go in through its constructor
// arguments, while the launcher and the toasts are put in the service locator. The fixture keeps a
// shared pointer to each recorder, so a test can read what arrived after the export is over.
class AnswerExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sl().registerSingleton<FileLauncher>(launcher);
        sl().registerSingleton<ToastPresenter>(toasts);
        window.show();
    }
    // The locator outlives a single test, so it is emptied here; otherwise the next SetUp would
    // register on top of this test's recorders.
    void TearDown() override { sl().reset(); }

    // Sorted by name so whole lists can be compared. A space sorts before a dot, which puts "x
    // (1).pdf" ahead of "x.pdf".
    QStringList pdfs() const { return QDir(folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }

    QTemporaryDir folder;
    std::shared_ptr<test::RecordingFileLauncher> launcher = std::make_shared<test::RecordingFileLauncher>();
    std::shared_ptr<test::RecordingToastPresenter> toasts = std::make_shared<test::RecordingToastPresenter>();
    std::shared_ptr<test::ScriptedShareService> share = std::make_shared<test::ScriptedShareService>();
    // 2026-03-07 12:00 UTC: the same day in every time zone the machine may have.
    std::shared_ptr<test::ManualClock> clock = std::make_shared<test::ManualClock>(1'772'884'800'000);
    // Members are built in the order they are declared, so this one must stay below the folder,
    // the share service and the clock it is built from. The folder path is copied into the lambda
    // once. The app name ends up in the share text the tests expect.
    AnswerExports exports{{.downloadFolder = [path = folder.path()]() -> Result<QString> { return path; },
                           .share = share,
                           .clock = clock,
                           .appName = [] { return QStringLiteral("Velmora"); }}};
    test::ThemedWindow window;
};

TEST_F(AnswerExportTest, AnAnswerBecomesAPdfWithItsPagesAndOpens)
{
    // The sample-size answer, with its table, link and picture, long enough for several pages.
    const QString answer = standinAnswer(1) + QStringLiteral("\n\n") + standinAnswer(2).repeated(3);
    std::vector<bool> flags;
    // The signal carries only the id, so the handler asks the exporter for the state at that
    // moment. The expected pair of true and false therefore also proves that the signal came
    // exactly twice.
    QObject::connect(&exports, &AnswerExports::flagsChanged, [&](qint64 id) { flags.push_back(exports.isExporting(id)); });
    test::await(exports.exportToPdf(&window, 41, answer));

    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
    // The name stops after "sample" while the first page must show "Choosing a sample size", so
    // the shortening touches the file name and not the content.
    ASSERT_EQ(pdfs(), QStringList{QStringLiteral("Choosing_a_sample_2026-03-07.pdf")});
    const QString path = QDir(folder.path()).filePath(pdfs().front());
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    EXPECT_GE(pdf.pageCount(), 2);
    EXPECT_TRUE(pdf.getAllText(0).text().contains(QStringLiteral("Choosing a sample size")));
    // The launcher receives the canonical path. The temporary folder may be reached through a
    // symbolic link, so comparing with the plain path could fail on some machines.
    EXPECT_EQ(launcher->opened, QStringList{QFileInfo(path).canonicalFilePath()});
    EXPECT_TRUE(toasts->shown.isEmpty());
    EXPECT_FALSE(exports.isExporting(41));
}

TEST_F(AnswerExportTest, ASecondExportOfTheSameStartTakesTheNextFreeName)
{
    // Both answers share their first four words and differ only in the fifth, so both ask for the
    // same file name; the colon after "today" is dropped.
    test::await(exports.exportToPdf(&window, 1, QStringLiteral("Sea level rise today: first version")));
    test::await(exports.exportToPdf(&window, 2, QStringLiteral("Sea level rise today: second version")));
    EXPECT_EQ(pdfs(), (QStringList{QStringLiteral("Sea_level_rise_today_2026-03-07 (1).pdf"),
                                   QStringLiteral("Sea_level_rise_today_2026-03-07.pdf")}));
    for (const QString& name : pdfs()) {
        QPdfDocument pdf;
        ASSERT_EQ(pdf.load(QDir(folder.path()).filePath(name)), QPdfDocument::Error::None) << name.toStdString();
        EXPECT_EQ(pdf.pageCount(), 1);
    }
    QFile first(QDir(folder.path()).filePath(QStringLiteral("Sea_level_rise_today_2026-03-07.pdf")));
    QFile second(QDir(folder.path()).filePath(QStringLiteral("Sea_level_rise_today_2026-03-07 (1).pdf")));
    // Reading a file that did not open gives an empty array, so the test stops here before the
    // contents are compared.
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    EXPECT_NE(first.readAll(), second.readAll()) << "the second export replaced the first";
    EXPECT_EQ(launcher->opened.size(), 2);
}

TEST_F(AnswerExportTest, AFailingWriteIsToldAndLeavesNoFile)
{
    // On Linux no folder can be created under /proc, not even by root, so the write fails whatever
    // rights the test runs with.
    AnswerExports failing{{.downloadFolder = []() -> Result<QString> { return QStringLiteral("/proc/velmora-nowhere"); },
                           .share = share,
                           .clock = clock}};
    test::await(failing.exportToPdf(&window, 7, standinAnswer(0)));
    ASSERT_EQ(toasts->shown.size(), 1);
    const auto english = lookupAppLocalizations(QStringLiteral("en"));
    const AppLocalizations& texts = *english;
    // This pins the English wording itself. The next check builds its expected text from the same
    // localized strings, so it alone would still pass if the wording changed.
    EXPECT_TRUE(toasts->shown.front().toast.message.startsWith(QStringLiteral("Failed to export PDF: ")));
    EXPECT_EQ(toasts->shown.front().toast.message,
              texts.chat().chatExportFailed(failureText(Failure{FailureKind::Storage, {}}, texts)));
    EXPECT_EQ(toasts->shown.front().toast.type, FlushBarType::error);
    EXPECT_TRUE(launcher->opened.isEmpty());
    EXPECT_FALSE(failing.isExporting(7));
}

TEST_F(AnswerExportTest, NoPictureIsEmbeddedAndNoAnswerTextIsLogged)
{
    QTemporaryDir elsewhere;
    // The picture really exists and can be read, so an exporter that followed the file link would
    // find it and embed it. It lies outside the download folder, which keeps that folder to the
    // PDF alone.
    const QString secret = QDir(elsewhere.path()).filePath(QStringLiteral("private.png"));
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(secret));
    // A single arg() call replaces both places marked %1, so the Markdown picture and the HTML tag
    // point at the same file.
    const QString answer = QStringLiteral("Confidential findings about the pilot cohort\n\n![scan](file://%1)\n\n<img src=\"file://%1\">")
                               .arg(secret);
    test::LogCapture log;
    test::await(exports.exportToPdf(&window, 3, answer));
    ASSERT_EQ(pdfs().size(), 1);
    QFile pdf(QDir(folder.path()).filePath(pdfs().front()));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // In a PDF, an embedded picture is an object whose dictionary carries this entry, so searching
    // the raw bytes is enough.
    EXPECT_FALSE(pdf.readAll().contains("/Subtype /Image")) << "a picture from the disk was embedded";
    EXPECT_FALSE(log.contains(QStringLiteral("Confidential"))) << log.lines().join(u'\n').toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("pilot cohort")));
    // A line that must be there shows that the capture was working; without it the two checks
    // above would also pass on an empty log.
    EXPECT_TRUE(log.contains(QStringLiteral("Processing text for PDF: ")));
}

TEST_F(AnswerExportTest, ShareTriesThreeWaysThenTellsTheLastFailure)
{
    const QString answer = QStringLiteral("Hello, world! How are you?");
    const QString text = QStringLiteral("Check out this report generated by Velmora: Hello_world_How_are_2026-03-07");
    // The service fails this many times before it accepts: 0 gives one request, 1 gives two, 2
    // gives three, and 3 also gives three because there is no fourth way to try.
    for (const qsizetype failures : {0, 1, 2, 3}) {
        SCOPED_TRACE(failures);
        share->requests.clear();
        share->failures = failures;
        toasts->shown.clear();
        // The file of the previous round must go, or this export would take the name ending in "
        // (1)" and the expected path would be wrong. Removing the folder's content removes the
        // folder too, so it is made again.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        test::await(exports.sharePdf(&window, 9, answer));

        const QString file = QDir(folder.path()).filePath(QStringLiteral("Hello_world_How_are_2026-03-07.pdf"));
        // The attempts get simpler each time: first with subject and MIME type, then text and file
        // only, then plain text that names the path. Fields left out here are empty and are
        // compared as empty.
        const QList<ShareRequest> expected = {
            {.text = text, .subject = text, .files = {file}, .mimeTypes = {QStringLiteral("application/pdf")}},
            {.text = text, .files = {file}},
            {.text = text + QStringLiteral("\n\nPDF file: ") + file},
        };
        // Stops the test on a wrong count, which also keeps the index into the three expected
        // requests within range.
        ASSERT_EQ(share->requests.size(), std::min<qsizetype>(failures + 1, 3));
        for (qsizetype i = 0; i < share->requests.size(); ++i) {
            EXPECT_EQ(share->requests[i].text, expected[i].text) << i;
            EXPECT_EQ(share->requests[i].subject, expected[i].subject) << i;
            EXPECT_EQ(share->requests[i].files, expected[i].files) << i;
            EXPECT_EQ(share->requests[i].mimeTypes, expected[i].mimeTypes) << i;
        }
        if (failures < 3) {
            EXPECT_TRUE(toasts->shown.isEmpty());
        } else {
            ASSERT_EQ(toasts->shown.size(), 1);
            EXPECT_EQ(toasts->shown.front().toast.message,
                      QStringLiteral("All sharing methods failed. Last error: ")
                          + failureText(Failure{FailureKind::Unexpected, {}}, *lookupAppLocalizations(QStringLiteral("en"))));
            // A failed share is shown as information, whereas a failed export is shown as an
            // error.
            EXPECT_EQ(toasts->shown.front().toast.type, FlushBarType::info);
        }
        EXPECT_FALSE(exports.isSharing(9));
    }
}

TEST_F(AnswerExportTest, FrenchShareTextAndAShareFromAClosedScreenIsAbandoned)
{
    // The exporter is the same as in the other tests; the language follows the window handed to
    // the call, not the fixture's English one.
    test::ThemedWindow french(Brightness::light, QStringLiteral("fr"));
    french.show();
    test::await(exports.sharePdf(&french, 4, QStringLiteral("Étude des données")));
    ASSERT_EQ(share->requests.size(), 1);
    EXPECT_EQ(share->requests.front().text,
              QStringLiteral("Découvrez ce rapport généré par Velmora\u00a0: tude_des_donnes_2026-03-07"));

    share->requests.clear();
    auto* screen = new QWidget(&window);
    // A QCoro task starts running as soon as it is called, so the sharing flag is already set
    // before anything is awaited. The task is kept and awaited only after the widget is gone.
    QCoro::Task<> sharing = exports.sharePdf(screen, 5, QStringLiteral("Gone before sharing"));
    EXPECT_TRUE(exports.isSharing(5));
    // Deleting the widget while the task is suspended plays a screen closed halfway. The task must
    // still run to its end, send nothing and clear its flag.
    delete screen;
    test::await(std::move(sharing));
    EXPECT_TRUE(share->requests.isEmpty());
    EXPECT_FALSE(exports.isSharing(5));
}

} // namespace
} // namespace velmora
