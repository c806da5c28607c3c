// The index of downloaded server files: a copy is known by the server file it came from, it
// outlives the run, and a copy deleted or replaced by hand no longer counts.

#include "core/services/downloads/download_index.h"

#include "server_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The two keys differ in the id alone, so a lookup that ignored the id would mix them up.
const ResearchFileDownloadUrl kReport{.id = 7, .model = QStringLiteral("ir.attachment"), .field = QStringLiteral("datas")};
const ResearchFileDownloadUrl kOtherReport{.id = 8, .model = QStringLiteral("ir.attachment"), .field = QStringLiteral("datas")};

// Tests imitate a restart by building a second DownloadIndex over the same folder: it can know
// just what the first one stored on disk.
class DownloadIndexTest : public ::testing::Test {
protected:
    // Opening for writing empties an existing file, so a second call with the same name replaces
    // the content. The file is closed on return, and the absolute path comes back in the form that
    // find() gives.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QFileInfo(file.fileName()).absoluteFilePath();
    }

    QTemporaryDir folder;
};

TEST_F(DownloadIndexTest, FindsTheCopyOfTheSameServerFileAfterARestart)
{
    const QString copy = write(QStringLiteral("report.pdf"), "%PDF-1.4 report");
    {
        // The scope ends this index before the next one is built, so nothing can pass between them
        // in memory.
        DownloadIndex index(folder.path());
        ASSERT_TRUE(index.remember(kReport, copy).has_value());
        EXPECT_EQ(index.find(kReport), copy);
    }
    DownloadIndex afterRestart(folder.path());
    EXPECT_EQ(afterRestart.find(kReport), copy);
    EXPECT_EQ(afterRestart.find(kOtherReport), std::nullopt) << "another server file of the same name";
    // Same id and model but another field: the field is part of what identifies a server file.
    EXPECT_EQ(afterRestart.find({.id = 7, .model = QStringLiteral("ir.attachment"), .field = QStringLiteral("processed_datas")}),
              std::nullopt);
}

TEST_F(DownloadIndexTest, ACopyDeletedOrReplacedByHandNoLongerCounts)
{
    const QString copy = write(QStringLiteral("report.pdf"), "%PDF-1.4 report");
    DownloadIndex index(folder.path());
    ASSERT_TRUE(index.remember(kReport, copy).has_value());

    // The remembered copy had 15 bytes and this one has 27, and index entries record a size next
    // to the name.
    write(QStringLiteral("report.pdf"), "another document altogether");
    EXPECT_EQ(DownloadIndex(folder.path()).find(kReport), std::nullopt);

    QFile::remove(copy);
    EXPECT_EQ(DownloadIndex(folder.path()).find(kReport), std::nullopt);
}

TEST_F(DownloadIndexTest, ANameHoldsOneServerFile)
{
    // "first" and "other" are both 5 bytes long, so the size cannot tell the two files apart. The
    // old key stops matching because remembering the second file under this name drops the first
    // one's entry.
    const QString copy = write(QStringLiteral("report.pdf"), "first");
    DownloadIndex index(folder.path());
    ASSERT_TRUE(index.remember(kReport, copy).has_value());
    // The first copy was deleted by hand and another server file was saved under its name.
    write(QStringLiteral("report.pdf"), "other");
    ASSERT_TRUE(index.remember(kOtherReport, copy).has_value());

    EXPECT_EQ(index.find(kOtherReport), copy);
    EXPECT_EQ(index.find(kReport), std::nullopt);
    // Read again from disk, to show that the dropped entry is gone from the stored index as well.
    EXPECT_EQ(DownloadIndex(folder.path()).find(kReport), std::nullopt);
}

TEST_F(DownloadIndexTest, ADamagedOrEditedIndexPointsNowhereAndIsWrittenAgain)
{
    QTemporaryDir elsewhere;
    // A real file of 1 byte, the size the edited index claims. The entry fits in every respect
    // except that its name leads out of the folder.
    QFile outside(elsewhere.filePath(QStringLiteral("secret.pdf")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("x");
    outside.close();

    const QByteArray edited = R"({"format":1,"files":{"ir.attachment/7/datas":{"name":"../)"
                              + QFileInfo(elsewhere.path()).fileName().toUtf8() + R"(/secret.pdf","size":1}}})";
    // 200 KB of nesting under a member the index never asks for.
    const QByteArray nested = R"({"format":1,"files":{"ir.attachment/7/datas":{"name":"report.pdf","size":4},"x":)"
                            + QByteArray(100'000, '[') + QByteArray(100'000, ']') + "}}";
    // 4 bytes, the size given in the stored entries that name report.pdf. Those entries would
    // match if the rest of the document were sound, so it is the damage that has to turn them
    // away.
    const QString copy = write(QStringLiteral("report.pdf"), "%PDF");
    for (const QByteArray& stored : {QByteArray("{not json"), QByteArray("[]"), QByteArray(R"({"format":99})"), edited,
                                     QByteArray(R"({"format":1,"files":{"ir.attachment/7/datas":{"name":5}}})"),
                                     QByteArray(R"({"format":"1","files":{"ir.attachment/7/datas":{"name":"report.pdf","size":4}}})"),
                                     QByteArray(R"({"format":null})"), nested}) {
        write(QString::fromLatin1(DownloadIndex::kFileName), stored);
        DownloadIndex index(folder.path());
        // The message is cut to 80 bytes because the nested document is about 200 KB long.
        EXPECT_EQ(index.find(kReport), std::nullopt) << stored.left(80).toStdString();
        EXPECT_EQ(index.find(kOtherReport), std::nullopt) << stored.left(80).toStdString();
        EXPECT_TRUE(QFile::exists(copy)) << "the downloaded files stay";
    }

    // The folder still holds the last damaged index here. Remembering a copy replaces it with one
    // that a new index can read.
    DownloadIndex index(folder.path());
    ASSERT_TRUE(index.remember(kReport, copy).has_value());
    EXPECT_EQ(DownloadIndex(folder.path()).find(kReport), copy);
}

TEST_F(DownloadIndexTest, OnlyFilesInsideTheFolderAreRemembered)
{
    QTemporaryDir elsewhere;
    QFile outside(elsewhere.filePath(QStringLiteral("report.pdf")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    DownloadIndex index(folder.path());
    // The file exists and even has the usual name, so the refusal rests on its location alone.
    const Result<void> refused = index.remember(kReport, outside.fileName());
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().kind, FailureKind::Storage);
}

} // namespace
} // namespace velmora
