// The home tab's page: the greeting's name, the three assistant cards and the ask entry, and the
// drawer's researcher type.

#include "core/common/layout/v_sidenav.h"
#include "core/common/widgets/v_clamped_text.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/route/route_arguments.h"
#include "core/theme/tokens.h"
#include "features/home/presentation/pages/home_content.h"

#include "home_bed.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::HomeBed;

// Tests HomeContent, both alone in a ThemedWindow with a null argument and inside the whole shell
// of HomeBed, and then the label function getResearcherType. Standing alone is enough for the
// fallback greeting and for measuring the cards. The shell is needed where a change of user must
// reach the greeting or a click must reach the router. Changes that come through the shell are
// polled with waitUntil, because they need not be done when the call that caused them returns.
TEST(HomeContent, FormatsTheNameOfTheGreeting)
{
    struct Row {
        const char* name;
        const char* shown;
    };
    // Spaces are removed and the first letter is raised, while the rest is kept: "jean claude"
    // gives "Jeanclaude" and "McKay" keeps its inner capital. "élodie" needs a capital beyond
    // ASCII, and "  " has no letter left to raise.
    for (const Row& row : {Row{"jean claude", "Jeanclaude"}, Row{"a", "A"}, Row{"", ""}, Row{" b ", "B"},
                           Row{"élodie", "Élodie"}, Row{"McKay", "McKay"}, Row{"  ", ""}}) {
        EXPECT_EQ(HomeContent::formatUsername(QString::fromUtf8(row.name)), QString::fromUtf8(row.shown)) << row.name;
    }
}

TEST(HomeContent, GreetsThePersonOrAResearcher)
{
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("fr")}) {
        test::ThemedWindow window(Brightness::light, language);
        auto* anonymous = window.add(new HomeContent(nullptr));
        ASSERT_TRUE(window.showReady());
        EXPECT_EQ(anonymous->greetingShown(), language == u"fr" ? "Salut, Chercheur!" : "Hi, Researcher!");
    }
    HomeBed bed;
    ASSERT_TRUE(bed.show());
    auto* content = bed.find<HomeContent>();
    ASSERT_NE(content, nullptr);
    const User user = bed.bus.users->stateAs<AppUserSignedIn>()->user;
    // Changes a copy and hands it to updateUser, so that the greeting follows the cubit's new
    // state.
    User renamed = user;
    renamed.partner->preferedName = QStringLiteral("ada lovelace");
    bed.bus.users->updateUser(renamed);
    // Finds the page anew at each poll, so the check holds even if the page is rebuilt for the
    // changed user.
    ASSERT_TRUE(test::waitUntil([&] { return bed.find<HomeContent>()->greetingShown() == "Hi, Adalovelace!"; }));
}

TEST(HomeContent, TheCardsAndTheAskEntryOpenTheAssistantWithTheirAgent)
{
    HomeBed bed;
    ASSERT_TRUE(bed.show());
    // In the order of the cards: card i must open the assistant with agents[i].
    const AgentTypes agents[] = {AgentTypes::paper, AgentTypes::research, AgentTypes::search};
    for (int i = 0; i < 3; ++i) {
        auto* content = bed.find<HomeContent>();
        ASSERT_EQ(content->cards().size(), 3u);
        QTest::mouseClick(content->cards()[std::size_t(i)], Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return RouterState::at(bed.location()).path == u"/chat-room"; }));
        const auto arguments = ChatRoomArguments::read(bed.router->state());
        EXPECT_TRUE(arguments.isBot);
        EXPECT_EQ(arguments.selectedAgentType, agents[i]);
        // Goes back and waits for "/home" before the next pass, which looks the page up again and
        // clicks its next card.
        bed.router->pop();
        ASSERT_TRUE(test::waitUntil([&] { return RouterState::at(bed.location()).path == u"/home"; }));
    }
    // The ask entry opens the same route as the cards, but with the plain chat agent.
    QTest::mouseClick(bed.find<HomeContent>()->askEntry(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return RouterState::at(bed.location()).path == u"/chat-room"; }));
    EXPECT_EQ(ChatRoomArguments::read(bed.router->state()).selectedAgentType, AgentTypes::chat);
    EXPECT_TRUE(ChatRoomArguments::read(bed.router->state()).isBot);
}

// The column stands at the medium content width on a wide window, and no card text is cut: a French title takes a
// second line, each description the lines it needs, and the three cards stand as high as the tallest.
TEST(HomeContent, TheColumnIsAtItsWidestAndNoCardTextIsCut)
{
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("fr")}) {
        for (const int width : {900, 2560}) {
            test::ThemedWindow window(Brightness::light, language, QSize(width, 700));
            auto* content = window.add(new HomeContent(nullptr));
            ASSERT_TRUE(window.showReady());
            ASSERT_EQ(content->cards().size(), 3u);
            // Climbs three parents from the first card to the column, so a change in how the page
            // nests its widgets has to be followed here.
            const QWidget* column = content->cards().front()->parentWidget()->parentWidget()->parentWidget();
            // The content width is the limit when it is smaller than contentMedium, otherwise the
            // column stops at contentMedium.
            EXPECT_EQ(column->width(), std::min(int(tokens::contentMedium), content->width())) << language.toStdString() << width;
            for (const VTapArea* card : content->cards()) {
                const auto texts = card->findChildren<VClampedText*>();
                ASSERT_EQ(texts.size(), 2);
                const VClampedText* title = texts[0];
                const VClampedText* subtitle = texts[1];
                // Joining the laid out lines with spaces must give back the whole text. A dropped
                // word or an ellipsis would make the two differ.
                const QStringList titleLines = title->linesAt(title->width());
                EXPECT_EQ(titleLines.join(u' '), title->text()) << title->text().toStdString();
                // Maps the subtitle's lower edge into the card and asks for at least 12 pixels
                // below it: in a card 120 high the edge may be at 108 at most.
                EXPECT_LE(subtitle->mapTo(card, QPoint(0, subtitle->height())).y(), card->height() - 12) << title->text().toStdString();
                EXPECT_EQ(subtitle->linesAt(subtitle->width()).join(u' '), subtitle->text()) << subtitle->text().toStdString();
                EXPECT_EQ(card->height(), content->cards().front()->height()) << title->text().toStdString();
            }
        }
    }
}

TEST(VSidenav, NamesTheResearcherTypeInEitherLanguage)
{
    struct Row {
        std::optional<QString> type;
        const char* english;
        const char* french;
    };
    // The types come in mixed case and are still recognised, and a missing one has a label of its
    // own. "phd_candidate" has no translation, so both languages show the code with its underscore
    // turned into a space.
    const Row rows[] = {
        {std::nullopt, "UNKNOWN", "INCONNU"},
        {QStringLiteral("student"), "STUDENT", "ÉTUDIANT"},
        {QStringLiteral("ACADEMIC_PROFESSIONAL"), "ACADEMIC PROFESSIONAL", "PROFESSIONNEL ACADÉMIQUE"},
        {QStringLiteral("Other"), "OTHER", "AUTRE"},
        {QStringLiteral("phd_candidate"), "PHD CANDIDATE", "PHD CANDIDATE"},
    };
    const auto english = lookupAppLocalizations(u"en");
    const auto french = lookupAppLocalizations(u"fr");
    for (const Row& row : rows) {
        // Both sides are compared in capitals, so the case of the label itself is not tested.
        EXPECT_EQ(getResearcherType(row.type, *english).toUpper(), QString::fromUtf8(row.english));
        EXPECT_EQ(getResearcherType(row.type, *french).toUpper(), QString::fromUtf8(row.french));
    }
}

} // namespace
} // namespace velmora
