// The paper action sheet by selection and plan: which of the four cards can be chosen and whether
// the upgrade banner shows, for the plans as the configurations carry them (capitals included) and
// before they have loaded; the cards' texts and order in both languages.

#include "features/chat/presentation/widgets/action_bottom_sheet.h"

#include "core/common/cubits/app_configuration_state.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/action_definition.h"
#include "features/chat/presentation/widgets/simple_action_card.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace velmora::test {
namespace {

// The configurations as the holder has them: loaded with the plan's value, or not loaded at all.
std::shared_ptr<const AppConfigurationState> configurations(std::optional<Json> package)
{
    // An empty optional gives a state without configurations, while a Json null inside it still
    // gives a loaded one, so the two situations can be tested apart.
    if (!package) {
        return std::make_shared<const AppConfigurationInitial>();
    }
    // The plan goes in both as a member of the list and as the state's second argument, so the
    // same value is found by either route; the last two arguments stay default-built.
    const Configuration plan{.id = 1, .key = QStringLiteral("package"), .value = *package};
    return std::make_shared<const AppConfigurationLoaded>(std::vector<Configuration>{plan}, plan, Configuration{},
                                                          Configuration{});
}

std::vector<Article> papers(int count)
{
    std::vector<Article> selected;
    for (int i = 0; i < count; ++i) {
        // Ids count up from 9000, so papers(3) holds 9000, 9001 and 9002 and no two papers of a
        // selection share an id.
        selected.push_back({.id = 9000 + i, .title = QStringLiteral("Paper %1").arg(i)});
    }
    return selected;
}

struct Plan {
    const char* name;
    std::optional<Json> package;
    // The answer expected from isMaxPlan, written by hand so that the expectation does not come
    // from the code being tested.
    bool max;
};

const Plan kFree{"free", Json("free"), false};
const Plan kPro{"pro", Json("pro"), false};
const Plan kMax{"max", Json("max"), true};
// Differs from kMax in letter case alone and must still count as Max.
const Plan kMaxInCapitals{"MAX", Json("MAX"), true};
const Plan kNotLoaded{"not loaded", std::nullopt, false};

// One selection size on one plan, with the expected state of each card; a flag's index is the
// card's index in the sheet.
struct Row {
    int selected;
    Plan plan;
    // Summarize, compare, analyze, add to project.
    std::array<bool, 4> enabled;
};

// GoogleTest finds this by argument-dependent lookup, so a failing row reads "3 selected, free"
// instead of a dump of its bytes.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.selected << " selected, " << row.plan.name;
}

class PaperActionSheet : public ::testing::TestWithParam<Row> {};

TEST_P(PaperActionSheet, EnablesTheCardsTheSelectionAndPlanAllowAndOffersTheUpgradeBelowMax)
{
    const Row& row = GetParam();
    // The sheet is given the flag read from the configuration rather than the row's own, so a
    // misread plan shows in the cards and the banner too.
    const bool max = isMaxPlan(*configurations(row.plan.package));
    EXPECT_EQ(max, row.plan.max);
    ActionBottomSheet sheet(papers(row.selected), max, [](ArticleAction) {});
    // Ends the test here if a card is missing, because the loop below indexes all four.
    ASSERT_EQ(sheet.cards().size(), 4U);
    const std::array<ArticleAction, 4> order{ArticleAction::summarize, ArticleAction::compare, ArticleAction::analyze,
                                             ArticleAction::addToProject};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(sheet.cards()[i]->definition().action, order[i]);
        EXPECT_EQ(sheet.cards()[i]->isActionEnabled(), row.enabled[i]) << sheet.cards()[i]->definition().title.toStdString();
        // The chip depends on the plan and not on the selection: the first three cards wear it
        // below Max, the fourth on no plan.
        EXPECT_EQ(sheet.cards()[i]->showsMaxChip(), i < 3 && !row.plan.max);
    }
    EXPECT_EQ(sheet.upgradeBanner() != nullptr, !row.plan.max);
}

std::vector<Row> rows()
{
    std::vector<Row> all;
    // Below Max the first three cards stay off at every size. Adding to the project is on from 0
    // to 3 papers and off at 101, one past its limit.
    for (const Plan& plan : {kFree, kPro, kNotLoaded}) {
        all.push_back({0, plan, {false, false, false, true}});
        all.push_back({1, plan, {false, false, false, true}});
        all.push_back({2, plan, {false, false, false, true}});
        all.push_back({3, plan, {false, false, false, true}});
        all.push_back({101, plan, {false, false, false, false}});
    }
    // On Max the size decides. Comparing needs exactly two papers, so it is off at 1 and again at
    // 3; summarizing stops after two, analyzing still takes three, and 101 papers switch all four
    // off.
    for (const Plan& plan : {kMax, kMaxInCapitals}) {
        all.push_back({0, plan, {true, false, true, true}});
        all.push_back({1, plan, {true, false, true, true}});
        all.push_back({2, plan, {true, true, true, true}});
        all.push_back({3, plan, {false, false, true, true}});
        all.push_back({101, plan, {false, false, false, false}});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Chat, PaperActionSheet, ::testing::ValuesIn(rows()), [](const auto& info) {
    std::string name = std::to_string(info.param.selected) + "_" + info.param.plan.name;
    // GoogleTest accepts letters, digits and underscores in these names, so "101_not loaded"
    // becomes "101_not_loaded". The cast matters because std::isalnum is undefined for negative
    // char values.
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    // Without the suffix "2_max" and "2_MAX" would differ in case alone. A plan that has not
    // loaded holds no value, so it compares unequal here and gets no suffix.
    return name + (info.param.plan.package == Json("MAX") ? "_capitals" : "");
});

TEST(PaperActionLimits, AHundredPapersCanStillBeAddedToTheProject)
{
    const std::vector<ActionDefinition> definitions = actionDefinitions(*englishChatTexts());
    ASSERT_EQ(definitions.size(), 4U);
    // The limit is inclusive and independent of the plan: 100 papers pass without Max, and 101
    // fail even with it.
    EXPECT_TRUE(isActionEnabled(definitions[3], papers(100), false));
    EXPECT_FALSE(isActionEnabled(definitions[3], papers(101), true));
}

TEST(PaperActionLimits, AConfigurationThatIsNoTextIsNotMax)
{
    // This is a loaded configuration whose value is null, unlike kNotLoaded, which has no
    // configuration at all.
    EXPECT_FALSE(isMaxPlan(*configurations(Json(nullptr))));
    EXPECT_FALSE(isMaxPlan(*configurations(Json(false))));
    // The word "max" inside an object does not count; the value itself has to be the text.
    EXPECT_FALSE(isMaxPlan(*configurations(Json::object({{"slug", "max"}}))));
    EXPECT_FALSE(isMaxPlan(AppConfigurationError{}));
    EXPECT_FALSE(isMaxPlan(AppConfigurationLoading{}));
}

TEST(PaperActionTexts, EachActionHasItsWordsAndRequestInBothLanguages)
{
    struct Expected {
        const char* title;
        const char* duration;
        const char* prompt;
    };
    const std::vector<Expected> english = {{"Summarize", "< 1 min", "Summarize the selected papers"},
                                           {"Compare", "1-3 min", "Compare the selected papers"},
                                           {"Analyze", "1-4 min", "Analyze the selected papers"},
                                           {"Add to Project", "< 15 sec", "Add selected papers to my project"}};
    const std::vector<Expected> french = {{"Résumer", "< 1 min", "Résumer les articles sélectionnés"},
                                          {"Comparer", "1-3 min", "Comparer les articles sélectionnés"},
                                          {"Analyser", "1-4 min", "Analyser les articles sélectionnés"},
                                          {"Ajouter au projet", "< 15 s", "Ajouter les articles sélectionnés à mon projet"}};
    // Both languages run through the same checks, so a wording changed in one table has to be
    // matched in the actions of that language alone.
    for (const auto& [texts, expected] : {std::pair{englishChatTexts(), english}, std::pair{frenchChatTexts(), french}}) {
        const std::vector<ActionDefinition> definitions = actionDefinitions(*texts);
        ASSERT_EQ(definitions.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // The expected texts are UTF-8 bytes, and the accented French ones compare correctly
            // only when decoded as such.
            EXPECT_EQ(definitions[i].title, QString::fromUtf8(expected[i].title));
            EXPECT_EQ(definitions[i].durationText, QString::fromUtf8(expected[i].duration));
            EXPECT_EQ(definitions[i].prompt, QString::fromUtf8(expected[i].prompt));
            // The description's wording is left open; it just has to be there.
            EXPECT_FALSE(definitions[i].description.isEmpty());
        }
    }
    EXPECT_EQ(englishChatTexts()->chatPapersCount(0), QStringLiteral("0 Papers"));
    EXPECT_EQ(englishChatTexts()->chatPapersCount(1), QStringLiteral("1 Paper"));
    EXPECT_EQ(englishChatTexts()->chatPapersCount(7), QStringLiteral("7 Papers"));
    // French counts zero as singular, so 0 gives "0 article" where English gives "0 Papers"; the
    // plural is checked at 7.
    EXPECT_EQ(frenchChatTexts()->chatPapersCount(0), QStringLiteral("0 article"));
    EXPECT_EQ(frenchChatTexts()->chatPapersCount(1), QStringLiteral("1 article"));
    EXPECT_EQ(frenchChatTexts()->chatPapersCount(7), QStringLiteral("7 articles"));
    EXPECT_EQ(englishChatTexts()->chatPapersSelectedTitle(2), QStringLiteral("2 Selected"));
    EXPECT_EQ(frenchChatTexts()->chatPapersSelectedTitle(2), QStringLiteral("2 sélectionné(s)"));
}

} // namespace
} // namespace velmora::test
