// Server files streamed into the download folder, against the stand-in over real HTTP: progress,
// cancelling, broken connections, names, the index and who may fetch what.

#include "core/services/downloads/download_index.h"
#include "core/services/downloads/file_downloads.h"
#include "core/services/research/research_service.h"

#include "async.h"
#include "research_testbed.h"
#include "server_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Status = DownloadOutcome::Status;

class FileDownloadsTest : public ::testing::Test {
protected:
    void SetUp() override { bed.signInDemoUser(); }

    // Makes the transfer without starting it, so a test can connect to its signals before the
    // first byte comes. It throws on failure because ASSERT macros only work in functions
    // returning void; the test framework reports the exception as a failed test.
    std::shared_ptr<FileDownload> prepare(const ResearchFileDownloadUrl& file, const QString& name)
    {
        auto prepared = downloads->prepare(file, name);
        if (!prepared) {
            throw std::runtime_error(prepared.error().message.toStdString());
        }
        return *prepared;
    }

    // Prepares and runs in one go and waits for the outcome. Tests that watch progress or cancel
    // call prepare() and run() apart instead.
    DownloadOutcome download(const ResearchFileDownloadUrl& file, const QString& name)
    {
        return test::await(FileDownload::run(prepare(file, name)));
    }

    // A file that can't be opened gives an empty array, so a missing file fails the comparison
    // with the expected bytes.
    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Leaves out the index, which sits in the same folder, so that an empty list means that no
    // download left a file behind.
    QStringList files() const
    {
        QStringList entries = test::entriesOf(folder.path());
        entries.removeAll(QString::fromLatin1(DownloadIndex::kFileName));
        return entries;
    }

    // Shapes how the next content reply is sent: piece size, pauses, a cut or a missing length. It
    // has to be called before the transfer it is meant for, and the reply after that one is
    // ordinary again.
    void deliverNext(standin::Delivery delivery)
    {
        bed.standin.server().routes().deliverNext(QStringLiteral("/api/content/"), delivery);
    }

    // The order of these members matters: the downloads below are built from the service in bed
    // and the path of folder, and members are initialized in the order they are declared.
    test::ResearchTestbed bed;
    QTemporaryDir folder;
    // The lambda holds its own copy of the path, so this object stays with the first folder even
    // if a test swaps the member for another one.
    std::shared_ptr<FileDownloads> downloads = std::make_shared<FileDownloads>(FileDownloads::Dependencies{
        .research = bed.service, .downloadFolder = [path = folder.path()]() -> Result<QString> { return path; }});
};

TEST_F(FileDownloadsTest, WritesTheWholeFileAndRemembersWhichServerFileItIs)
{
    const test::ServerFile report = test::addOwnAttachment(bed.standin, QStringLiteral("report.pdf"), test::patternBytes(300'000));
    // Before the download the server file has no copy, so the later match can only come from the
    // download itself.
    EXPECT_EQ(downloads->localCopy(report.address), std::nullopt);

    const DownloadOutcome outcome = download(report.address, QStringLiteral("report.pdf"));
    ASSERT_EQ(outcome.status, Status::Completed) << describe(outcome.failure).toStdString();
    EXPECT_EQ(outcome.path, QDir(folder.path()).filePath(QStringLiteral("report.pdf")));
    EXPECT_EQ(contentOf(outcome.path), report.bytes);
    EXPECT_EQ(files(), QStringList{QStringLiteral("report.pdf")});
    EXPECT_EQ(downloads->localCopy(report.address), outcome.path);

    // Another run of the application, with the same folder.
    FileDownloads later({.research = bed.service, .downloadFolder = [path = folder.path()]() -> Result<QString> { return path; }});
    // A second object shares no memory with the first one, so it can know the copy only from what
    // was stored in the folder.
    EXPECT_EQ(later.localCopy(report.address), outcome.path);
    // The index still names the file at this point. The lookup has to notice that the file itself
    // is gone.
    QFile::remove(outcome.path);
    EXPECT_EQ(later.localCopy(report.address), std::nullopt) << "a copy deleted by hand is downloaded again";
}

TEST_F(FileDownloadsTest, ReportsProgressAsTheBytesArrive)
{
    const test::ServerFile big = test::addOwnAttachment(bed.standin, QStringLiteral("data.csv"), test::patternBytes(256 * 1024));
    // 256 KB in pieces of 32 KB makes 8 pieces with a pause of 15 ms, slow enough for reports to
    // come in between.
    deliverNext({.pieceBytes = 32 * 1024, .pauseMs = 15});
    const auto transfer = prepare(big.address, QStringLiteral("data.csv"));
    std::vector<std::pair<qint64, qint64>> reports;
    // Connected before run() so that no report is missed. The lambda writes to a local vector,
    // which outlives the transfer because run() is awaited in this same test.
    QObject::connect(transfer.get(), &FileDownload::progressChanged, [&](qint64 received, qint64 total) {
        reports.emplace_back(received, total);
    });
    const DownloadOutcome outcome = test::await(FileDownload::run(transfer));
    ASSERT_EQ(outcome.status, Status::Completed);
    EXPECT_EQ(contentOf(outcome.path), big.bytes);

    // Counts only reports from the middle of the transfer, leaving out one at zero and the one at
    // the full size. Two are enough although 8 pieces are sent, since pieces can arrive together.
    const auto partial = std::count_if(reports.begin(), reports.end(), [&](const auto& r) {
        return r.first > 0 && r.first < big.bytes.size();
    });
    EXPECT_GE(partial, 2) << "reports while the file arrives";

    // Starts at 1 to compare each report with the one before. Equal values are allowed, but the
    // count may not go back. With no reports the loop does nothing, and the check after it fails
    // before back() is called on an empty vector.
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_GE(reports[i].first, reports[i - 1].first);
    }
    ASSERT_FALSE(reports.empty());
    // The last report has received and total both at 262,144 bytes, so a progress bar ends full.
    EXPECT_EQ(reports.back(), std::make_pair(qint64(big.bytes.size()), qint64(big.bytes.size())));
}

TEST_F(FileDownloadsTest, ACancelledDownloadLeavesNoFile)
{
    const test::ServerFile big = test::addOwnAttachment(bed.standin, QStringLiteral("thesis.pdf"), test::patternBytes(512 * 1024));
    // 512 KB in 16 KB pieces is 32 pieces at 20 ms, more than half a second in all, which leaves
    // time to cancel in the middle.
    deliverNext({.pieceBytes = 16 * 1024, .pauseMs = 20});
    const auto transfer = prepare(big.address, QStringLiteral("thesis.pdf"));
    qint64 receivedAtCancel = 0;
    QObject::connect(transfer.get(), &FileDownload::progressChanged, [&](qint64 received, qint64) {
        // Cancels on the first report that has bytes, from inside the signal handler. Once
        // receivedAtCancel is set, later reports can't cancel again or overwrite the value.
        if (received > 0 && receivedAtCancel == 0) {
            receivedAtCancel = received;
            transfer->cancel();
        }
    });
    const DownloadOutcome outcome = test::await(FileDownload::run(transfer));

    EXPECT_EQ(outcome.status, Status::Cancelled);
    EXPECT_GT(receivedAtCancel, 0);
    EXPECT_LT(receivedAtCancel, big.bytes.size()) << "cancelled while the file arrived";
    // What had been written before the cancel must be gone too, and the index must not name it.
    EXPECT_EQ(files(), QStringList());
    EXPECT_EQ(downloads->localCopy(big.address), std::nullopt);
}

TEST_F(FileDownloadsTest, ABrokenConnectionLeavesNoFile)
{
    const test::ServerFile big = test::addOwnAttachment(bed.standin, QStringLiteral("slides.pptx"), test::patternBytes(200'000));
    // The connection is cut after 100,000 of the 200,000 bytes, so the failure comes when part of
    // the file has already arrived.
    deliverNext({.pieceBytes = 16 * 1024, .pauseMs = 5, .dropAfterBytes = 100'000});
    const DownloadOutcome outcome = download(big.address, QStringLiteral("slides.pptx"));

    EXPECT_EQ(outcome.status, Status::Failed);
    EXPECT_EQ(outcome.failure.kind, FailureKind::Network) << describe(outcome.failure).toStdString();
    EXPECT_EQ(files(), QStringList());
    EXPECT_EQ(downloads->localCopy(big.address), std::nullopt);

    // The next try, on a connection that holds, gets the whole file.
    const DownloadOutcome again = download(big.address, QStringLiteral("slides.pptx"));
    // The cut applied to one reply only. The same server file can be fetched again under its plain
    // name, because the failed try left nothing in the way.
    ASSERT_EQ(again.status, Status::Completed);
    EXPECT_EQ(contentOf(again.path), big.bytes);
}

TEST_F(FileDownloadsTest, AServerThatStopsAnsweringLeavesNoFile)
{
    const test::ServerFile file = test::addOwnAttachment(bed.standin, QStringLiteral("notes.txt"), "notes");
    // The server is down for the whole download and back up before the checks. With no reply at
    // all the failure has the same Network kind as a connection cut halfway.
    bed.standin.stop();
    const DownloadOutcome outcome = download(file.address, QStringLiteral("notes.txt"));
    bed.standin.start();
    EXPECT_EQ(outcome.status, Status::Failed);
    EXPECT_EQ(outcome.failure.kind, FailureKind::Network);
    EXPECT_EQ(files(), QStringList());
}

TEST_F(FileDownloadsTest, ASameNameTakesTheNextFreeNumberAndEachServerFileKeepsItsCopy)
{
    const test::ServerFile first = test::addOwnAttachment(bed.standin, QStringLiteral("report.pdf"), "first report");
    const test::ServerFile second = test::addOwnAttachment(bed.standin, QStringLiteral("report.pdf"), "second report");
    // A file that the downloads did not write already holds the first number, so numbering has to
    // look at the folder and not only at the index.
    QFile mine(QDir(folder.path()).filePath(QStringLiteral("report (1).pdf")));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("the person's own file");
    mine.close();

    const DownloadOutcome one = download(first.address, QStringLiteral("report.pdf"));
    const DownloadOutcome two = download(second.address, QStringLiteral("report.pdf"));
    ASSERT_EQ(one.status, Status::Completed);
    ASSERT_EQ(two.status, Status::Completed);
    EXPECT_EQ(QFileInfo(one.path).fileName(), "report.pdf");
    // "report.pdf" went to the first download and "report (1).pdf" belongs to the person, so the
    // second gets the next free number, 2.
    EXPECT_EQ(QFileInfo(two.path).fileName(), "report (2).pdf");
    EXPECT_EQ(contentOf(one.path), "first report");
    EXPECT_EQ(contentOf(two.path), "second report");
    EXPECT_EQ(contentOf(mine.fileName()), "the person's own file");
    // Both server files have the same name, so the copies can only be told apart by the address of
    // the server file.
    EXPECT_EQ(downloads->localCopy(first.address), one.path);
    EXPECT_EQ(downloads->localCopy(second.address), two.path);
}

TEST_F(FileDownloadsTest, HostileNamesStayInsideTheDownloadFolder)
{
    // Pairs of server name and expected local name. Folder parts are dropped, CON is a reserved
    // device name on Windows and gets an underscore in front, and a null character becomes an
    // underscore. An empty second value means that the name is too long to spell out and is
    // checked by its limits.
    const std::vector<std::pair<QString, QString>> names = {
        {QStringLiteral("../../x"), QStringLiteral("x")},
        {QStringLiteral("CON"), QStringLiteral("_CON")},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("a_b")},
        {QString(300, u'n') + QStringLiteral(".pdf"), QString()},
    };
    for (const auto& [name, expected] : names) {
        SCOPED_TRACE(name.left(20).toStdString());
        const test::ServerFile file = test::addOwnAttachment(bed.standin, name, "content");
        const DownloadOutcome outcome = download(file.address, name);
        ASSERT_EQ(outcome.status, Status::Completed) << describe(outcome.failure).toStdString();
        // Compares the folder that holds the file, so a name that climbed out of it or made a
        // subfolder would fail here.
        EXPECT_EQ(QFileInfo(outcome.path).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
        if (!expected.isEmpty()) {
            EXPECT_EQ(QFileInfo(outcome.path).fileName(), expected);
        } else {
            // The limit counts UTF-8 bytes, not characters. The name of 304 bytes is cut to at
            // most 200, and the cut is taken from the stem so that ".pdf" stays.
            EXPECT_LE(QFileInfo(outcome.path).fileName().toUtf8().size(), 200);
            EXPECT_TRUE(outcome.path.endsWith(QStringLiteral(".pdf")));
        }
    }
    // Four names gave four separate files, so no download replaced another.
    EXPECT_EQ(files().size(), 4);
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("../../x"))));
}

// A server file named as the download index, downloaded into a folder that has none yet, never becomes
// the index: it would decide which of the person's own files counts as another server file's copy.
TEST_F(FileDownloadsTest, AServerFileNamedAsTheIndexNeverBecomesTheIndex)
{
    // The second name differs only in case. On a file system that ignores case it would still be
    // the same file as the index.
    for (const QString& name : {QString::fromLatin1(DownloadIndex::kFileName), QStringLiteral(".VELMORA-Downloads.JSON")}) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir fresh;
        // After the swap the member holds the new empty folder and fresh holds the old one, which
        // is deleted at the end of this round. Each name thus starts in a folder without an index.
        folder.swap(fresh);
        // Hides the fixture's object of the same name, which still points at the first folder.
        FileDownloads downloads({.research = bed.service, .downloadFolder = [path = folder.path()]() -> Result<QString> {
                                     return path;
                                 }});
        const test::ServerFile other = test::addOwnAttachment(bed.standin, QStringLiteral("thesis.pdf"), "the server's thesis");
        QFile mine(QDir(folder.path()).filePath(QStringLiteral("thesis.pdf")));
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        mine.write("the person's own thesis");
        mine.close();
        // Written in the index's own form, it claims that "thesis.pdf" with the size of the
        // person's file, 23 bytes, is the copy of the other attachment. If it were read as the
        // index, localCopy() would hand out the person's own file.
        const QByteArray forged = QStringLiteral(R"({"format":1,"files":{"ir.attachment/%1/datas":{"name":"thesis.pdf","size":%2}}})")
                                      .arg(other.address.id)
                                      .arg(mine.size())
                                      .toUtf8();
        const test::ServerFile index = test::addOwnAttachment(bed.standin, name, forged);

        auto prepared = downloads.prepare(index.address, name);
        ASSERT_TRUE(prepared.has_value());
        const DownloadOutcome outcome = test::await(FileDownload::run(*prepared));
        ASSERT_EQ(outcome.status, Status::Completed) << describe(outcome.failure).toStdString();
        // Compared in lower case so that a name differing from the index only in its letters' case
        // fails as well.
        EXPECT_NE(QFileInfo(outcome.path).fileName().toLower(), QString::fromLatin1(DownloadIndex::kFileName));
        EXPECT_EQ(contentOf(outcome.path), forged);
        EXPECT_EQ(downloads.localCopy(index.address), outcome.path) << "the download is still known as its server file's copy";
        EXPECT_EQ(downloads.localCopy(other.address), std::nullopt);
        // This object starts with nothing but the folder, so it would pick up a forged index that
        // the first one, already running, might not read.
        FileDownloads later({.research = bed.service, .downloadFolder = [path = folder.path()]() -> Result<QString> { return path; }});
        EXPECT_EQ(later.localCopy(other.address), std::nullopt);
        EXPECT_EQ(later.localCopy(index.address), outcome.path);
    }
}

TEST_F(FileDownloadsTest, AnotherPersonsFileIsRefusedUnlessItsAccessTokenComes)
{
    const std::string other = standin::unverifiedDemoAccount().email;
    // Both ways to the content are tried for a file of another account: the download into the
    // folder and the fetch into memory. Each must report the refusal as AccessDenied, and no file
    // may be left from the refused reply.
    const test::ServerFile theirs = test::addAttachment(bed.standin, other, QStringLiteral("private.pdf"), "theirs");
    const DownloadOutcome refused = download(theirs.address, QStringLiteral("private.pdf"));
    EXPECT_EQ(refused.status, Status::Failed);
    EXPECT_EQ(refused.failure.kind, FailureKind::AccessDenied);
    EXPECT_EQ(files(), QStringList());
    const Result<QByteArray> fetched = test::await(downloads->fetch(theirs.address));
    ASSERT_FALSE(fetched.has_value());
    EXPECT_EQ(fetched.error().kind, FailureKind::AccessDenied);

    test::ServerFile shared = test::addAttachment(bed.standin, other, QStringLiteral("shared.pdf"), "shared with you",
                                                  "application/pdf", "share-token-0123456789");
    // The token is put into the address that the download uses. The signed-in user stays the same,
    // so the token alone makes the difference.
    shared.address.accessToken = QStringLiteral("share-token-0123456789");
    const DownloadOutcome opened = download(shared.address, QStringLiteral("shared.pdf"));
    ASSERT_EQ(opened.status, Status::Completed) << describe(opened.failure).toStdString();
    EXPECT_EQ(contentOf(opened.path), "shared with you");
}

TEST_F(FileDownloadsTest, WithoutASessionTheServerAsksToSignInAgain)
{
    const test::ServerFile file = test::addOwnAttachment(bed.standin, QStringLiteral("notes.txt"), "notes");
    // SetUp() has signed in, so the stored token is taken away here. The failure must be
    // SessionExpired and not AccessDenied, since signing in again would help.
    test::await(bed.storage->deleteToken());
    const DownloadOutcome outcome = download(file.address, QStringLiteral("notes.txt"));
    EXPECT_EQ(outcome.status, Status::Failed);
    EXPECT_EQ(outcome.failure.kind, FailureKind::SessionExpired);
    EXPECT_EQ(files(), QStringList());
}

TEST_F(FileDownloadsTest, FetchesADocumentsBytesForThePreview)
{
    const standin::Json templateRecord = bed.standin.server().records().all("research.template").front();
    // The address names a record, a model and a field, so content other than attachments goes
    // through the same fetch().
    const ResearchFileDownloadUrl preview{.id = templateRecord["id"].get<qint64>(), .model = QStringLiteral("research.template"),
                                          .field = QStringLiteral("preview_doc_binary_content")};
    const Result<QByteArray> bytes = test::await(downloads->fetch(preview));
    ASSERT_TRUE(bytes.has_value()) << describe(bytes.error()).toStdString();
    // A PDF file begins with these characters, which shows that the content itself came and not an
    // error page.
    EXPECT_TRUE(bytes->startsWith("%PDF-"));
    EXPECT_EQ(files(), QStringList()) << "a preview writes nothing to the download folder";
}

// A file fetched for viewing is held in memory: past its limit it is unreadable, whether its length was
// announced or not, and a fetch that trickles in ends at its deadline. A download into the folder goes to
// disk and has neither.
TEST_F(FileDownloadsTest, AFileForViewingIsTakenUpToItsLimitAndWithinItsDeadline)
{
    constexpr qint64 kLimit = 100 * 1024;
    constexpr std::chrono::milliseconds kDeadline{500};
    FileDownloads viewer({.research = bed.service,
                          .downloadFolder = [path = folder.path()]() -> Result<QString> { return path; },
                          .maxContentBytes = kLimit});
    // This one gets no folder, since it only fetches into memory, and only the deadline is
    // changed.
    FileDownloads hurried({.research = bed.service, .contentDeadline = kDeadline});
    // The sizes sit right at the edge: 102,400 bytes is still accepted and 102,401 is too much.
    const test::ServerFile atLimit = test::addOwnAttachment(bed.standin, QStringLiteral("small.pdf"), test::patternBytes(kLimit));
    const test::ServerFile large = test::addOwnAttachment(bed.standin, QStringLiteral("large.pdf"), test::patternBytes(kLimit + 1));
    const test::ServerFile huge = test::addOwnAttachment(bed.standin, QStringLiteral("huge.pdf"), test::patternBytes(4 * 1024 * 1024));

    const Result<QByteArray> small = test::await(viewer.fetch(atLimit.address));
    ASSERT_TRUE(small.has_value()) << describe(small.error()).toStdString();
    EXPECT_EQ(*small, atLimit.bytes);

    struct Case {
        const char* what;
        const test::ServerFile* file;
        std::optional<standin::Delivery> delivery;
    };
    // With a length announced, the size is known before the content. Without it, the limit can
    // only be noticed by counting bytes as they come, so both ways are tried.
    const Case tooLarge[] = {
        {"one byte past the limit", &large, std::nullopt},
        {"one byte past the limit, length unannounced", &large, standin::Delivery{.withoutLength = true}},
        {"megabytes, length unannounced", &huge, standin::Delivery{.withoutLength = true}},
    };
    for (const Case& c : tooLarge) {
        SCOPED_TRACE(c.what);
        // Without a delivery the reply is an ordinary one that announces its length.
        if (c.delivery) {
            deliverNext(*c.delivery);
        }
        const Result<QByteArray> fetched = test::await(viewer.fetch(c.file->address));
        ASSERT_FALSE(fetched.has_value());
        EXPECT_EQ(fetched.error().kind, FailureKind::UnreadableReply) << describe(fetched.error()).toStdString();
    }

    // 100 KB, a byte each 50 ms.
    deliverNext({.pieceBytes = 1, .pauseMs = 50});
    const auto started = std::chrono::steady_clock::now();
    const Result<QByteArray> trickled = test::await(hurried.fetch(atLimit.address));
    ASSERT_FALSE(trickled.has_value());
    EXPECT_EQ(trickled.error().kind, FailureKind::Timeout) << describe(trickled.error()).toStdString();
    // Only the lower bound is checked: the fetch must not give up early, while a slow machine may
    // take longer without failing the test.
    EXPECT_GE(std::chrono::steady_clock::now() - started, kDeadline);

    // The same object that refused this file for viewing now downloads all 4 MB, about 40 times
    // its limit, because the limit applies to fetch() and not to a download.
    auto prepared = viewer.prepare(huge.address, QStringLiteral("huge.pdf"));
    ASSERT_TRUE(prepared.has_value());
    const DownloadOutcome downloaded = test::await(FileDownload::run(*prepared));
    ASSERT_EQ(downloaded.status, Status::Completed) << describe(downloaded.failure).toStdString();
    EXPECT_EQ(contentOf(downloaded.path), huge.bytes);
}

TEST_F(FileDownloadsTest, NoDownloadFolderIsAStorageFailure)
{
    FileDownloads nowhere({.research = bed.service, .downloadFolder = []() -> Result<QString> {
                               return fail(FailureKind::Storage, QStringLiteral("no folder"));
                           }});
    const test::ServerFile file = test::addOwnAttachment(bed.standin, QStringLiteral("notes.txt"), "notes");
    // The missing folder is reported by prepare(), so no transfer object exists that could be run.
    const auto prepared = nowhere.prepare(file.address, QStringLiteral("notes.txt"));
    ASSERT_FALSE(prepared.has_value());
    EXPECT_EQ(prepared.error().kind, FailureKind::Storage);
    // The lookup has no error to return, so without a folder it simply knows no copy.
    EXPECT_EQ(nowhere.localCopy(file.address), std::nullopt);
}

} // namespace
} // namespace velmora
