/*
 * Checks how a proposed file name is reduced to one harmless entry of a folder, and how a name is
 * split at its extension. The cleaning keeps the last path component, replaces unsuitable
 * characters and limits the length in UTF-8 bytes, not in characters. One test joins hostile names
 * to a folder and confirms that the path stays directly inside it.
 */
#include "core/utils/file_names.h"

#include <QDir>

#include <gtest/gtest.h>

namespace velmora::helpers {
namespace {

TEST(SanitizeFileName, KeepsOneSafeNameOfTheLastComponent)
{
    // Both kinds of slash separate components, so "a/b:c?.pdf" keeps "b:c?.pdf" and becomes
    // "b_c_.pdf". When nothing usable is left, as after "folder/" or for "..", the name is "file".
    // A leading dot stays, a trailing one goes. U+202E reverses the display order, which would
    // make "evil", the mark and "fdp.exe" look like a PDF name, so it is replaced too.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("report.pdf"), QStringLiteral("report.pdf")},
        {QStringLiteral("  a:c?.pdf  "), QStringLiteral("a_c_.pdf")},
        {QStringLiteral("a/b:c?.pdf"), QStringLiteral("b_c_.pdf")},
        {QStringLiteral("../../x"), QStringLiteral("x")},
        {QStringLiteral("..\\..\\Windows\\win.ini"), QStringLiteral("win.ini")},
        {QStringLiteral("/etc/passwd"), QStringLiteral("passwd")},
        {QStringLiteral("folder/"), QStringLiteral("file")},
        {QStringLiteral(".."), QStringLiteral("file")},
        {QStringLiteral("."), QStringLiteral("file")},
        {QStringLiteral("   "), QStringLiteral("file")},
        {QString(), QStringLiteral("file")},
        {QStringLiteral("CON"), QStringLiteral("_CON")},
        {QStringLiteral("con.txt"), QStringLiteral("_con.txt")},
        {QStringLiteral("LPT1.pdf"), QStringLiteral("_LPT1.pdf")},
        {QStringLiteral("CONTRACT.pdf"), QStringLiteral("CONTRACT.pdf")},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("a_b")},
        {QStringLiteral("line\nbreak.txt"), QStringLiteral("line_break.txt")},
        {QStringLiteral("invoice.pdf. . "), QStringLiteral("invoice.pdf")},
        {QStringLiteral("evil") + QChar(0x202E) + QStringLiteral("fdp.exe"), QStringLiteral("evil_fdp.exe")},
        {QStringLiteral("Thesis Template"), QStringLiteral("Thesis Template")},
        {QStringLiteral("Modèle de thèse.docx"), QStringLiteral("Modèle de thèse.docx")},
        {QStringLiteral(".hidden"), QStringLiteral(".hidden")},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(sanitizeFileName(name), expected) << name.toStdString();
    }
}

TEST(SanitizeFileName, CutsLongNamesKeepingTheExtension)
{
    // 304 bytes in all. The cut has to come out of the letters in front, so that the file keeps
    // its type.
    const QString longName = QString(300, u'a') + QStringLiteral(".pdf");
    const QString cut = sanitizeFileName(longName);
    EXPECT_LE(cut.toUtf8().size(), kMaxFileNameBytes);
    EXPECT_TRUE(cut.endsWith(QStringLiteral(".pdf"))) << cut.toStdString();
    EXPECT_TRUE(cut.startsWith(QStringLiteral("aaaa")));

    // Characters of several bytes are never split, and a name of 300 of them still fits.
    const QString accented = QString(300, QChar(0x00E9));
    const QString cutAccented = sanitizeFileName(accented);
    EXPECT_LE(cutAccented.toUtf8().size(), kMaxFileNameBytes);
    // Each é takes two bytes in UTF-8, so half the limit is the number that fits. The integer
    // division drops a last odd byte rather than splitting a character.
    EXPECT_EQ(cutAccented, QString(kMaxFileNameBytes / 2, QChar(0x00E9)));

    // Pairs of surrogates (an emoji) are kept whole.
    QString emoji;
    // One emoji is four bytes in UTF-8 and two units in a QString, so 100 of them make 400 bytes
    // and 200 units.
    for (int i = 0; i < 100; ++i) {
        emoji += QString::fromUtf8("\xF0\x9F\x93\x84");
    }
    const QString cutEmoji = sanitizeFileName(emoji);
    EXPECT_LE(cutEmoji.toUtf8().size(), kMaxFileNameBytes);
    // An even number of units, with no first half at the end, means the cut fell between two
    // emojis.
    EXPECT_EQ(cutEmoji.size() % 2, 0);
    EXPECT_FALSE(cutEmoji.back().isHighSurrogate());

    // A very long "extension" is not one: the name is cut as a whole.
    const QString noRealExtension = QStringLiteral("a.") + QString(300, u'b');
    // Were the 300 letters kept as an extension, the result could not meet the limit.
    EXPECT_LE(sanitizeFileName(noRealExtension).toUtf8().size(), kMaxFileNameBytes);
}

TEST(SanitizeFileName, EveryResultIsOneEntryOfTheFolder)
{
    // The folder need not exist, because the paths are compared as text.
    const QDir folder(QStringLiteral("/tmp/downloads"));
    for (const QString& hostile : {QStringLiteral("../../x"), QStringLiteral("..\\x"), QStringLiteral("/"),
                                   QStringLiteral("a/../../b"), QStringLiteral("../"), QStringLiteral(" .. "),
                                   QStringLiteral("x/.."), QString(300, u'/')}) {
        // Cleaning resolves any ".." left in the path. A name of "../x" would give /tmp/x, whose
        // parent is no longer the folder.
        const QString path = QDir::cleanPath(folder.filePath(sanitizeFileName(hostile)));
        EXPECT_EQ(QFileInfo(path).absolutePath(), folder.path()) << hostile.toStdString();
    }
}

TEST(FileExtension, IsTheLowerCasedTextAfterTheLastDot)
{
    // fileExtension gives the text without its dot and in lower case, ready for comparing.
    // splitExtension keeps the dot with the extension, so "report" and ".pdf" join back into the
    // name.
    EXPECT_EQ(fileExtension(QStringLiteral("Report.PDF")), "pdf");
    EXPECT_EQ(fileExtension(QStringLiteral("archive.tar.GZ")), "gz");
    EXPECT_EQ(fileExtension(QStringLiteral("Thesis Template")), "");
    EXPECT_EQ(splitExtension(QStringLiteral("report.pdf")).base, "report");
    EXPECT_EQ(splitExtension(QStringLiteral("report.pdf")).extension, ".pdf");
    EXPECT_EQ(splitExtension(QStringLiteral("Thesis Template")).extension, "");
    // A dot at the start does not begin an extension, so the whole name is the base.
    EXPECT_EQ(splitExtension(QStringLiteral(".hidden")).base, ".hidden");
}

} // namespace
} // namespace velmora::helpers
