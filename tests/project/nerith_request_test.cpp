// The request the papers tab sends Nerith, and when the person's plan lets it go.

#include "features/project/l10n/project_texts.h"
#include "features/project/presentation/pages/nerith_request.h"

#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Checks the HTML message built for a project and the rule that decides from a plan entry whether
// it may be sent. The projects are built in memory, the texts come from a real language table, and
// whole strings are compared, so a change in markup, spacing or wording fails here. No server,
// window or event loop takes part.
Project projectOf(const QString& name, const QStringList& questions)
{
    Project project{.id = 7, .name = name};
    qint64 id = 0;
    for (const QString& question : questions) {
        // Ids count up from 1 in list order, so the questions stay distinct even when their names
        // are equal or empty.
        project.questions.push_back({.id = ++id, .name = question});
    }
    return project;
}

const ProjectTexts& english()
{
    // Static because a reference into the table is returned: a local table would be destroyed on
    // return.
    static const std::unique_ptr<AppLocalizations> table = lookupAppLocalizations(u"en");
    return table->project();
}

TEST(NerithRequest, EscapesTheAmpersandFirstThenBracketsAndQuotes)
{
    EXPECT_EQ(escapeHtml(QStringLiteral("Soil & Water")), QStringLiteral("Soil &amp; Water"));
    // This input tells the order apart: were the ampersand replaced last, the &lt; made from <
    // would turn into &amp;lt;.
    EXPECT_EQ(escapeHtml(QStringLiteral("<b>\"Tom's\"</b>")),
              QStringLiteral("&lt;b&gt;&quot;Tom&#39;s&quot;&lt;/b&gt;"));
    // An entity already there is escaped once more.
    EXPECT_EQ(escapeHtml(QStringLiteral("R&amp;D")), QStringLiteral("R&amp;amp;D"));
    EXPECT_EQ(escapeHtml(QString()), QString());
}

TEST(NerithRequest, MessagesForTheirProjects)
{
    struct Case {
        const char* name;
        std::optional<Project> project;
        QString message;
    };
    // Questions are trimmed but not dropped: "  Why?  ", an empty one and "\tHow" give three list
    // items, the middle one empty. Without questions the whole second paragraph and its list are
    // left out.
    const Case cases[] = {
        {"title and two questions", projectOf(QStringLiteral("Soil & Water"), {QStringLiteral("A"), QStringLiteral("B")}),
         QStringLiteral("<p>Find papers on <b>Soil &amp; Water</b>.</p><p>Ensure the papers collectively address these "
                        "research questions:</p><ul><li>A</li><li>B</li></ul>")},
        {"quotes and angle brackets, no questions", projectOf(QStringLiteral("'Dams' <and> \"rivers\""), {}),
         QStringLiteral("<p>Find papers on <b>&#39;Dams&#39; &lt;and&gt; &quot;rivers&quot;</b>.</p>")},
        {"empty and padded questions", projectOf(QStringLiteral("Rain"), {QStringLiteral("  Why?  "), QString(), QStringLiteral("\tHow")}),
         QStringLiteral("<p>Find papers on <b>Rain</b>.</p><p>Ensure the papers collectively address these research "
                        "questions:</p><ul><li>Why?</li><li></li><li>How</li></ul>")},
        {"an entity in the title", projectOf(QStringLiteral("R&amp;D"), {}),
         QStringLiteral("<p>Find papers on <b>R&amp;amp;D</b>.</p>")},
        {"an empty title", projectOf(QString(), {}), QStringLiteral("<p>Find papers on <b></b>.</p>")},
        {"no project", std::nullopt, QStringLiteral("<p>Find papers on <b>my project</b>.</p>")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nerithRequest(c.project, english()), c.message) << c.name;
    }
}

TEST(NerithRequest, FrenchWordsInAFrenchTable)
{
    // The table has to outlive the reference taken from it on the next line.
    const std::unique_ptr<AppLocalizations> table = lookupAppLocalizations(u"fr");
    const ProjectTexts& french = table->project();
    EXPECT_EQ(nerithRequest(std::nullopt, french), QStringLiteral("<p>Trouvez des articles sur <b>mon projet</b>.</p>"));
    EXPECT_EQ(nerithRequest(projectOf(QStringLiteral("Sols"), {QStringLiteral("Q")}), french),
              QStringLiteral("<p>Trouvez des articles sur <b>Sols</b>.</p><p>Assurez-vous que les articles répondent "
                             "collectivement à ces questions de recherche\u00a0:</p><ul><li>Q</li></ul>"));
}

TEST(NerithRequest, ThePlanAllowsNerithUnlessItsPackageIsNoneOrFalse)
{
    // The optional is filled for every value, so entry(nullptr) is an entry whose value is null,
    // while std::nullopt is no entry at all. Both are refused.
    const auto entry = [](Json value) { return std::optional<Configuration>(Configuration{.id = 1, .key = "package", .value = value}); };
    EXPECT_TRUE(packageAllowsNerith(entry(true)));
    // Zero is let through: the rule looks for null and false, not for values that merely count as
    // false in C++.
    EXPECT_TRUE(packageAllowsNerith(entry(0)));
    EXPECT_TRUE(packageAllowsNerith(entry("pro")));
    EXPECT_TRUE(packageAllowsNerith(entry(""))); // a value, if an odd one
    EXPECT_FALSE(packageAllowsNerith(entry(false)));
    EXPECT_FALSE(packageAllowsNerith(entry(nullptr)));
    EXPECT_FALSE(packageAllowsNerith(std::nullopt));
}

} // namespace
} // namespace velmora
