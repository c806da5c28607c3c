// The name a download is saved under: the server file's extension added to a name that has none,
// taken from the answer's Content-Disposition, else from its Content-Type.

#include "core/services/downloads/server_file_name.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct NameCase {
    const char* wanted;
    const char* disposition;
    const char* type;
    const char* saved;
};

class ServerFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ServerFileName, AddsTheServerFilesExtensionToANameWithoutOne)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(withServerExtension(QString::fromUtf8(c.wanted), c.disposition, c.type), QString::fromUtf8(c.saved));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ServerFileName,
    ::testing::Values(
        // The extended name, percent-encoded in UTF-8, wins over the plain one and the type.
        NameCase{"Thesis Template", "attachment; filename*=UTF-8''Th%C3%A8se.docx; filename=\"x.pdf\"", "application/pdf",
                 "Thesis Template.docx"},
        NameCase{"Thesis Template", "inline; filename=\"slides.PPTX\"", "", "Thesis Template.pptx"},
        NameCase{"Thesis Template", "attachment; filename=notes.odt", "", "Thesis Template.odt"},
        // No name, or a name without an extension: the type's usual one.
        NameCase{"Lagoon Guideline", "inline", "application/pdf; charset=binary", "Lagoon Guideline.pdf"},
        NameCase{"Lagoon Guideline", "attachment; filename=\"readme\"",
                 "application/vnd.openxmlformats-officedocument.wordprocessingml.document", "Lagoon Guideline.docx"},
        // Nothing to go by: the name as given.
        NameCase{"Lagoon Guideline", "", "application/octet-stream", "Lagoon Guideline"},
        NameCase{"Lagoon Guideline", "", "", "Lagoon Guideline"},
        // Something that is no extension is not taken.
        NameCase{"Lagoon Guideline", "attachment; filename=\"a.tar gz\"", "", "Lagoon Guideline"},
        NameCase{"Lagoon Guideline", "attachment; filename=\"a.verylongextension\"", "", "Lagoon Guideline"},
        // A name that has its extension keeps it, whatever the server says.
        NameCase{"report.pdf", "attachment; filename=report.docx", "", "report.pdf"},
        // A dot between words is not an extension.
        NameCase{"Dr. Ada Guideline", "inline; filename=\"guide.pdf\"", "", "Dr. Ada Guideline.pdf"}));

TEST(ServerFileNameExtension, IsADotAndAShortRunOfLettersOrDigits)
{
    EXPECT_TRUE(hasFileExtension(QStringLiteral("report.docx")));
    EXPECT_TRUE(hasFileExtension(QStringLiteral("archive.7z")));
    EXPECT_FALSE(hasFileExtension(QStringLiteral("Thesis Template")));
    EXPECT_FALSE(hasFileExtension(QStringLiteral("Dr. Ada")));
    EXPECT_FALSE(hasFileExtension(QStringLiteral(".hidden")));
    EXPECT_FALSE(hasFileExtension(QStringLiteral("Version 2.")));
}

} // namespace
} // namespace velmora
