/*
 * Feeds setting texts to parseEnv and real files to readEnvFile, then compares the values read or
 * the exact failure messages. The parser is tested on bytes alone, so its failures name only a
 * line. The file reader is tested through a temporary directory, where the same parse failure
 * arrives wrapped in a sentence naming the file. Each test builds its own input, so none depends
 * on another having run.
 */
#include "core/config/env_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Values = QHash<QString, QString>;

TEST(EnvFile, ReadsSettingsAroundCommentsBlankLinesAndQuotes)
{
    // The lines mix endings on purpose: one ends in CRLF and the last has no newline at all. A #
    // starts a comment only as the first character after blanks, so the one in terms#top stays in
    // the value. A line splits at its first equals sign, which is why WITH_EQUALS reads as a=b=c.
    const QByteArray text = "# Velmora deployment\n"
                            "\n"
                            "RESEARCH_ERP=http://127.0.0.1:8069\r\n"
                            "   MS_DB = velmora   \n"
                            "  # an indented comment\n"
                            "VELMORA_TERMS_OF_SERVICE=https://velmora.test/terms#top\n"
                            "DOUBLE=\"  keeps its blanks # and this  \"\n"
                            "SINGLE='say \"hi\"'  \n"
                            "EMPTY=\n"
                            "QUOTED_EMPTY=\"\"\n"
                            "WITH_EQUALS=a=b=c\n"
                            "\tTABBED\t=\tvalue\t\n"
                            "_UNDERSCORE_1=x";
    const auto values = parseEnv(text);
    ASSERT_TRUE(values) << values.error().message.toStdString();
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(*values, (Values{{"RESEARCH_ERP", "http://127.0.0.1:8069"},
                               {"MS_DB", "velmora"},
                               {"VELMORA_TERMS_OF_SERVICE", "https://velmora.test/terms#top"},
                               {"DOUBLE", "  keeps its blanks # and this  "},
                               {"SINGLE", "say \"hi\""},
                               {"EMPTY", ""},
                               {"QUOTED_EMPTY", ""},
                               {"WITH_EQUALS", "a=b=c"},
                               {"TABBED", "value"},
                               {"_UNDERSCORE_1", "x"}}));
}

TEST(EnvFile, KeepsTextAsWrittenInsideQuotesAndReadsUtf8)
{
    // In the C++ source \\n is a backslash followed by an n, so the quoted value sits on one line
    // of the text.
    const auto values = parseEnv("KEY=\"-----BEGIN PUBLIC KEY-----\\nABC\\n-----END PUBLIC KEY-----\"\n"
                                 "NAME=Bibliothèque\n");
    ASSERT_TRUE(values) << values.error().message.toStdString();
    // Escapes are not interpreted: the reader of a setting decides what "\n" means.
    EXPECT_EQ(values->value("KEY"), "-----BEGIN PUBLIC KEY-----\\nABC\\n-----END PUBLIC KEY-----");
    EXPECT_EQ(values->value("NAME"), QStringLiteral("Bibliothèque"));
}

TEST(EnvFile, RefusesMalformedTextNamingTheLine)
{
    const struct {
        QByteArray text;
        const char* failure;
    } cases[] = {
        {"RESEARCH_ERP http://127.0.0.1", "line 1: expected KEY=VALUE"},
        {"# ok\n\n=value", "line 3: \"\" is not a valid key"},
        {"1KEY=value", "line 1: \"1KEY\" is not a valid key"},
        {"MY-KEY=value", "line 1: \"MY-KEY\" is not a valid key"},
        {"export KEY=value", "line 1: \"export KEY\" is not a valid key"},
        {"MS_DB=a\nMS_DB=b", "line 2: MS_DB is set twice"},
        {"KEY=\"open", "line 1: the quote \" is not closed"},
        {"KEY='open\nOTHER=x'", "line 1: the quote ' is not closed"},
        {"KEY=\"value\" # comment", "line 1: text follows the closing quote"},
        {"KEY=\"a\"b\"", "line 1: text follows the closing quote"},
        {"KEY=\xff\xfe", "the text is not UTF-8"},
    };
    for (const auto& c : cases) {
        const auto values = parseEnv(c.text);
        ASSERT_FALSE(values) << c.text.toStdString();
        EXPECT_EQ(values.error().message, c.failure) << c.text.toStdString();
    }
}

TEST(EnvFile, AMissingOrEmptyAssetFails)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(".env");
    EXPECT_EQ(readEnvFile(missing).error().message, QStringLiteral("The configuration asset %1 is missing.").arg(missing));

    // Truncating lets each call replace the former content. The file closes when the lambda
    // returns, so the bytes are on disk before the next read.
    const auto write = [&](const QByteArray& text) {
        QFile file(missing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    // Blanks and newlines alone count as empty, although the file has three bytes.
    write(" \n\n");
    EXPECT_EQ(readEnvFile(missing).error().message, QStringLiteral("The configuration asset %1 is empty.").arg(missing));

    write("MS_DB=velmora\nbroken\n");
    EXPECT_EQ(readEnvFile(missing).error().message,
              QStringLiteral("The configuration asset %1 is not valid: line 2: expected KEY=VALUE").arg(missing));

    write("MS_DB=velmora\n");
    EXPECT_EQ(readEnvFile(missing), (Values{{"MS_DB", "velmora"}}));
}

} // namespace
} // namespace velmora
