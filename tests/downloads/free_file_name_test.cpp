// The final name of a download: the wanted name when it is free, else the first free numbered one;
// nothing that exists is ever replaced.

#include "core/services/downloads/free_file_name.h"

#include "server_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Runs moveToFreeName against real temporary folders and checks both where the download lands and
// what it leaves untouched. Each test fills the fixture's folder with files, folders or a link
// that occupy names, writes a part file there holding "new content", and asks for it to be moved
// to a wanted name. Files that were there first hold "kept", so reading the contents back tells an
// untouched file from a replaced one. The failing moves must report a storage failure.
class FreeFileName : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so only
        // compiles in a void function. The bytes are flushed when the local file closes on return.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QString temporary(const QByteArray& bytes = "new content") { return write(QStringLiteral(".download-test.part"), bytes); }

    QByteArray contentOf(const QString& name)
    {
        QFile file(folder.filePath(name));
        // A file that cannot be opened reads as empty, the same as an empty one, so the tests
        // compare with contents that are not empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
};

TEST_F(FreeFileName, TakesTheFirstFreeNumberWithoutReplacingAnything)
{
    struct Case {
        const char* what;
        QStringList files;
        QStringList folders;
        QString wanted;
        QString expected;
    };
    // In the fourth case a folder holds "report.pdf" and a file holds "report (1).pdf", so the
    // first free name is "report (2).pdf". The two index cases start with an empty folder and
    // still expect a number: that name counts as taken even when nothing has it, in capitals or
    // not.
    const std::vector<Case> cases = {
        {"a free name", {}, {}, QStringLiteral("report.pdf"), QStringLiteral("report.pdf")},
        {"a file of that name", {QStringLiteral("report.pdf")}, {}, QStringLiteral("report.pdf"),
         QStringLiteral("report (1).pdf")},
        {"a folder of that name", {}, {QStringLiteral("report.pdf")}, QStringLiteral("report.pdf"),
         QStringLiteral("report (1).pdf")},
        {"a folder and the first number", {QStringLiteral("report (1).pdf")}, {QStringLiteral("report.pdf")},
         QStringLiteral("report.pdf"), QStringLiteral("report (2).pdf")},
        {"a name without extension", {QStringLiteral("Thesis Template")}, {}, QStringLiteral("Thesis Template"),
         QStringLiteral("Thesis Template (1)")},
        {"a hostile name", {}, {}, QStringLiteral("../../x"), QStringLiteral("x")},
        {"a name to clean", {}, {}, QStringLiteral(" a:c?.pdf "), QStringLiteral("a_c_.pdf")},
        {"the download index's name", {}, {}, QStringLiteral(".velmora-downloads.json"),
         QStringLiteral(".velmora-downloads (1).json")},
        {"the download index's name in other letters", {}, {}, QStringLiteral(".Velmora-Downloads.JSON"),
         QStringLiteral(".Velmora-Downloads (1).JSON")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir fresh;
        // Each case gets an empty folder. The previous one passes to the local and is deleted with
        // it at the end of the turn.
        folder.swap(fresh);
        for (const QString& file : c.files) {
            write(file, "kept");
        }
        for (const QString& sub : c.folders) {
            ASSERT_TRUE(QDir(folder.path()).mkdir(sub));
        }
        const Result<QString> placed = moveToFreeName(temporary(), folder.path(), c.wanted);
        ASSERT_TRUE(placed.has_value()) << placed.error().message.toStdString();
        EXPECT_EQ(*placed, QDir(folder.path()).filePath(c.expected));
        EXPECT_EQ(contentOf(c.expected), "new content");
        for (const QString& file : c.files) {
            EXPECT_EQ(contentOf(file), "kept") << file.toStdString();
        }
        // The part file must be gone from its old name: it is moved, not copied.
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral(".download-test.part"))));
    }
}

TEST_F(FreeFileName, ALinkOfThatNameIsTakenAndNeverFollowed)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("victim.txt"));
    // The target is never created, so the link dangles. QFile::exists follows links and would
    // report the name as free, yet it has to count as taken.
    ASSERT_TRUE(QFile::link(target, folder.filePath(QStringLiteral("report.pdf"))));

    const Result<QString> placed = moveToFreeName(temporary(), folder.path(), QStringLiteral("report.pdf"));
    ASSERT_TRUE(placed.has_value());
    EXPECT_EQ(*placed, folder.filePath(QStringLiteral("report (1).pdf")));
    EXPECT_FALSE(QFile::exists(target)) << "nothing was written through the link";
}

TEST_F(FreeFileName, FailsWhenEveryNumberIsTaken)
{
    write(QStringLiteral("notes.txt"), "kept");
    // Together with the plain name this takes 1 to kLastFreeNameNumber inclusive, leaving no
    // candidate.
    for (int number = 1; number <= kLastFreeNameNumber; ++number) {
        write(QStringLiteral("notes (%1).txt").arg(number), "kept");
    }
    const QString part = temporary();
    const Result<QString> placed = moveToFreeName(part, folder.path(), QStringLiteral("notes.txt"));
    ASSERT_FALSE(placed.has_value());
    EXPECT_EQ(placed.error().kind, FailureKind::Storage);
    EXPECT_EQ(contentOf(QStringLiteral("notes (%1).txt").arg(kLastFreeNameNumber)), "kept");
    EXPECT_EQ(contentOf(QStringLiteral("notes.txt")), "kept");
}

TEST_F(FreeFileName, AFolderThatCannotBeWrittenIsAStorageFailure)
{
    const QString part = temporary();
    // The part file exists and only the destination folder is missing, so the failure comes from
    // the destination.
    const Result<QString> placed = moveToFreeName(part, folder.filePath(QStringLiteral("missing/folder")),
                                                  QStringLiteral("report.pdf"));
    ASSERT_FALSE(placed.has_value());
    EXPECT_EQ(placed.error().kind, FailureKind::Storage);
}

} // namespace
} // namespace velmora
