/*
 * Tests word counting and zip reading directly, without a server. Documents are built in memory,
 * then passed to the counter or opened as archives and read back. Content that cannot be read must
 * give an empty result instead of a wrong number or wrong bytes.
 */
#include "files/word_count.h"
#include "files/zip_archive.h"
#include "files/zip_entries.h"
#include "test_documents.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using standin::WordCounter;
using standin::ZipMethod;
using standin::zipArchive;
using standin::ZipEntries;

TEST(WordCount, CountsTheWordsOfEachKindOfDocument)
{
    struct Case {
        const char* what;
        QString name;
        QByteArray content;
        std::optional<int> words;
    };
    const std::vector<Case> cases = {
        {"plain text", QStringLiteral("notes.txt"), "Research  methods,\n in one week's time: 42 pages.", 8},
        {"html", QStringLiteral("page.html"), "<p>Two<b>words</b></p><br/>three", 3},
        {"accents", QStringLiteral("fr.md"), QStringLiteral("Étude de l'évaluation — réseau").toUtf8(), 4},
        {"docx", QStringLiteral("thesis.docx"), docxWithParagraphs({QStringLiteral("A first paragraph"),
                                                                   QStringLiteral("and a second one.")}),
         7},
        {"pdf", QStringLiteral("paper.pdf"), pdfWithText(QStringLiteral("Five words on one page")), 5},
        {"empty text", QStringLiteral("empty.txt"), "", 0},
        {"binary", QStringLiteral("image.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11), std::nullopt},
        {"broken zip", QStringLiteral("broken.docx"), QByteArray("PK\x03\x04 not really a zip"), std::nullopt},
        {"broken pdf", QStringLiteral("broken.pdf"), QByteArray("%PDF-1.4 garbage"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WordCounter().count(c.name, c.content), c.words);
    }
}

TEST(ZipEntries, ReadsStoredAndDeflatedEntries)
{
    for (const ZipMethod method : {ZipMethod::stored, ZipMethod::deflated}) {
        SCOPED_TRACE(method == ZipMethod::deflated ? "deflated" : "stored");
        const QByteArray archive = zipArchive({{QStringLiteral("a.txt"), "alpha"}, {QStringLiteral("dir/b.xml"), "<b/>"}},
                                              method);
        const auto zip = ZipEntries::open(archive);
        ASSERT_TRUE(zip);
        ASSERT_EQ(zip->entries().size(), 2u);
        EXPECT_EQ(zip->entries()[0].name, QStringLiteral("a.txt"));
        EXPECT_EQ(zip->entries()[1].name, QStringLiteral("dir/b.xml"));
        EXPECT_EQ(zip->read(zip->entries()[0]), QByteArray("alpha"));
        EXPECT_EQ(zip->read(zip->entries()[1]), QByteArray("<b/>"));
    }
}

TEST(ZipEntries, RefusesTruncatedArchives)
{
    const QByteArray archive = zipArchive({{QStringLiteral("a.txt"), "alpha beta"}}, ZipMethod::deflated);
    // A zip's directory and end record come last, so losing just five bytes already damages the
    // archive.
    for (qsizetype cut : {qsizetype(10), archive.size() / 2, archive.size() - 5}) {
        SCOPED_TRACE(cut);
        const auto zip = ZipEntries::open(archive.left(cut));
        // Refusal may come at any of three stages: opening, listing or reading the entry.
        EXPECT_TRUE(!zip || zip->entries().empty() || !zip->read(zip->entries()[0]));
    }
}

} // namespace
} // namespace velmora::test
