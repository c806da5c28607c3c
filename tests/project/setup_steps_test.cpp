// The project's setup steps in a small host with real clicks and keys: the type cards, the title and
// objective checks, the rows of questions and objectives, and the assistant's suggestions asked of the
// stand-in and taken from its open sheet.

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_ask_ai.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_text_form_field.h"

#include "async.h"
#include "profile_wizard.h"
#include "project_steps_bed.h"
#include "themed_window.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Shows one setup step at a time in a small host, works it with mouse and keyboard, and compares
// the widgets with what the step reported. The host keeps every report as a key and a value in
// order, and its text and list lookups give the value now held for a key. A window has to be shown
// ready before focus or clicks are tried. Suggestions come through the bed, which opens the
// assistant's sheet and returns its list of cards.
const QString kTitle = QStringLiteral("Malaria in Douala");

// The suggestions the stand-in's assistant makes for the title (its five question forms).
QString suggested(int index)
{
    // The order matters, since an index is also the card's place in the reply. For example,
    // suggested(1) gives "Which factors shape Malaria in Douala?". Valid indexes are 0 to 4.
    static const QStringList forms = {"What is already known about %1?", "Which factors shape %1?",
                                      "How can %1 be measured reliably?", "Who is most affected by %1?",
                                      "What would improve outcomes in %1?"};
    return forms.at(index).arg(kTitle);
}

int chosenCount(const PTypeSetup& step)
{
    // Counts the chosen cards instead of finding one, so two cards chosen at once are noticed too.
    return int(std::count_if(step.cards().cbegin(), step.cards().cend(), [](auto* card) { return card->isChosen(); }));
}

bool shown(QWidget* widget)
{
    // A missing widget counts as not shown, so callers need no null check. The test is made
    // relative to the window, which means it asks whether the widget or a parent was hidden, not
    // whether the window is on screen.
    return widget && widget->isVisibleTo(widget->window());
}

class SetupSteps : public ::testing::Test {
protected:
    test::ProjectStepsBed bed;
    test::ThemedWindow window;
};

TEST_F(SetupSteps, NoTypeIsChosenUntilACardIsClickedThenExactlyOne)
{
    PTypeSetup* step = bed.openType(window);
    ASSERT_TRUE(window.showReady());
    ASSERT_EQ(step->cards().size(), 5u);
    EXPECT_EQ(chosenCount(*step), 0);
    EXPECT_EQ(step->cards()[2]->title()->text(), "Master's Thesis");

    QTest::mouseClick(step->cards()[2], Qt::LeftButton);
    // The host receives the type's key, while the card shows a translated title.
    EXPECT_EQ(bed.host->text("type"), "master_thesis");
    EXPECT_EQ(chosenCount(*step), 1);
    ProjectTypeCard* chosen = step->cards()[2];
    EXPECT_TRUE(chosen->isChosen());
    EXPECT_TRUE(shown(chosen->check()));
    EXPECT_EQ(chosen->surface().borderWidth, 2);
    EXPECT_EQ(chosen->title()->font().weight(), QFont::DemiBold);
    EXPECT_FALSE(shown(step->cards()[0]->check()));
    EXPECT_FALSE(step->cards()[0]->surface().border.has_value());

    // The chosen card reports again; another click moves the choice.
    QTest::mouseClick(chosen, Qt::LeftButton);
    // The first click and the repeated one make 2 reports; choosing the same card again is
    // reported but does not clear the choice.
    EXPECT_EQ(bed.host->reports.size(), 2u);
    QTest::mouseClick(step->cards()[4], Qt::LeftButton);
    EXPECT_EQ(bed.host->text("type"), "other");
    EXPECT_EQ(chosenCount(*step), 1);
    EXPECT_TRUE(step->cards()[4]->isChosen());
}

TEST_F(SetupSteps, TheChoiceIsDrawnFromTheHostsTypeAndEnterChoosesTheFocusedCard)
{
    PTypeSetup* step = bed.openType(window);
    ASSERT_TRUE(window.showReady());
    // Sets the choice from outside, as a host does with a stored type, without a click on the
    // card.
    step->setType(QStringLiteral("md_thesis"));
    EXPECT_TRUE(step->cards()[1]->isChosen());

    step->cards()[3]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(step->cards()[3], Qt::Key_Return);
    EXPECT_EQ(bed.host->text("type"), "undergraduate_project");
    EXPECT_TRUE(step->cards()[3]->isChosen());
    // The key has to move the choice away from the card set from outside, not add a second one.
    EXPECT_FALSE(step->cards()[1]->isChosen());
    EXPECT_EQ(test::accessibleName(step->cards()[3]), "Undergraduate Project");
}

TEST_F(SetupSteps, TheTypesAreTitledInFrench)
{
    // The language belongs to the window, so this test makes its own and leaves the fixture's
    // window unused.
    test::ThemedWindow french(Brightness::light, QStringLiteral("fr"));
    PTypeSetup* step = bed.openType(french);
    ASSERT_TRUE(french.showReady());
    QStringList titles;
    for (ProjectTypeCard* card : step->cards()) {
        titles.append(card->title()->text());
    }
    EXPECT_EQ(titles, QStringList({"Thèse de Doctorat", "Thèse de Médecine", "Mémoire de Master", "Projet de Licence",
                                   "Autre"}));
}

TEST_F(SetupSteps, TheTitleAndObjectiveShowTheirMinimumOnceTheFocusMoves)
{
    PGeneralInfoSetup* step = bed.openGeneralInfo(window);
    ASSERT_TRUE(window.showReady());
    // Five characters, below the minimum of 10, but the message waits until the focus leaves the
    // field.
    test::typeInto(step->nameField(), QStringLiteral("Short"));
    EXPECT_FALSE(step->nameField()->errorText()) << "nothing while the field is being typed in";
    step->descriptionField()->editor()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(step->nameField()->errorText(), "The field must have 10 or more characters");

    // This text has 14 characters, one below the minimum of 15, so it checks the exact limit.
    QTest::keyClicks(step->descriptionField()->editor(), QStringLiteral("Fourteen chars"));
    step->nameField()->editor()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(step->descriptionField()->errorText(), "The field must have 15 or more characters");

    // An empty title shows nothing.
    test::typeInto(step->nameField(), QString());
    step->descriptionField()->editor()->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(step->nameField()->errorText());
    EXPECT_EQ(step->descriptionField()->visibleLines(), 6);
}

TEST_F(SetupSteps, EveryKeystrokeIsReported)
{
    PGeneralInfoSetup* step = bed.openGeneralInfo(window, QStringLiteral("Kept"), std::nullopt);
    ASSERT_TRUE(window.showReady());
    EXPECT_TRUE(bed.host->reports.empty()) << "nothing reported before an edit";
    step->nameField()->editor()->setFocus(Qt::TabFocusReason);
    // Puts the cursor behind the existing text and drops any selection that the focus change made,
    // otherwise the typed characters could replace "Kept".
    QTest::keyClick(step->nameField()->editor(), Qt::Key_End);
    QTest::keyClicks(step->nameField()->editor(), QStringLiteral("!?"));
    step->descriptionField()->editor()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(step->descriptionField()->editor(), QStringLiteral("Go"));
    std::vector<std::pair<QString, QString>> reported;
    for (const auto& [key, value] : bed.host->reports) {
        reported.emplace_back(key, std::get<QString>(value));
    }
    // Each report carries the field's full text and not just the new character, so two keys in
    // each of two fields give 4 reports.
    EXPECT_EQ(reported, (std::vector<std::pair<QString, QString>>{
                            {"name", "Kept!"}, {"name", "Kept!?"}, {"description", "G"}, {"description", "Go"}}));
}

TEST_F(SetupSteps, RowsGrowToFiveAndShrinkFromTheLast)
{
    PQuestionsSetup* step = bed.openQuestions(window, kTitle, {QStringLiteral("Where are the cases?")});
    ASSERT_TRUE(window.showReady());
    EXPECT_TRUE(bed.host->reports.empty()) << "a step that starts with rows reports nothing yet";
    EXPECT_FALSE(shown(step->removeButton(0))) << "one row has no remove button";
    EXPECT_TRUE(shown(step->askAi()));

    // The step starts with one row, so four clicks reach the limit of 5. Empty rows are part of
    // each reported list.
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(step->addButton(), Qt::LeftButton);
    }
    ASSERT_EQ(step->rowCount(), 5);
    EXPECT_EQ(bed.host->list("questions"), QStringList({"Where are the cases?", "", "", "", ""}));
    EXPECT_FALSE(step->addButton()->isEnabled());
    EXPECT_FALSE(shown(step->askAi())) << "the assistant's box is hidden from five rows";
    // The button is disabled at five rows, so this click must change nothing.
    QTest::mouseClick(step->addButton(), Qt::LeftButton);
    EXPECT_EQ(step->rowCount(), 5);
    // Only the last row can be removed, so rows 0 to 3 show no button. The accessible name counts
    // from 1, which makes row 4 question #5.
    for (int row = 0; row < 4; ++row) {
        EXPECT_FALSE(shown(step->removeButton(row))) << row;
    }
    EXPECT_TRUE(shown(step->removeButton(4)));
    EXPECT_EQ(test::accessibleName(step->removeButton(4)), "Remove question #5");

    test::typeInto(step->field(3), QStringLiteral("Fourth one"));
    // A copy of the host's list from before the removal. It must still hold 5 entries afterwards,
    // which shows that the step does not change a list it has handed out.
    const QStringList held = bed.host->list("questions");
    QTest::mouseClick(step->removeButton(4), Qt::LeftButton);
    ASSERT_EQ(step->rowCount(), 4);
    EXPECT_EQ(bed.host->list("questions"), QStringList({"Where are the cases?", "", "", "Fourth one"}));
    EXPECT_EQ(held.size(), 5) << "a list reported before is the host's own, not changed since";
    EXPECT_TRUE(step->addButton()->isEnabled());
    EXPECT_TRUE(shown(step->askAi()));
    EXPECT_TRUE(shown(step->removeButton(3)));

    // Removing the row that has the keyboard leaves it on the row now last.
    QTest::mouseClick(step->addButton(), Qt::LeftButton);
    // Pressing the button by key removes the row the focused button sits in, so the focus has to
    // be given to another widget on purpose.
    step->removeButton(4)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(step->removeButton(4), Qt::Key_Space);
    ASSERT_EQ(step->rowCount(), 4);
    EXPECT_TRUE(step->field(3)->editor()->hasFocus());

    // Down to one row, which then has no remove button.
    for (int i = 0; i < 3; ++i) {
        // The row is worked out anew in each round because the last row changes: 3, then 2, then
        // 1.
        QTest::mouseClick(step->removeButton(step->rowCount() - 1), Qt::LeftButton);
    }
    EXPECT_EQ(step->rowCount(), 1);
    EXPECT_FALSE(shown(step->removeButton(0)));
    EXPECT_EQ(bed.host->list("questions"), QStringList({"Where are the cases?"}));
}

TEST_F(SetupSteps, AnEmptyStartShowsOneEmptyRowAndReportsIt)
{
    test::ThemedWindow french(Brightness::light, QStringLiteral("fr"));
    PSpecificInfoSetup* step = bed.openObjectives(french, {});
    ASSERT_TRUE(french.showReady());
    // With no rows given, the step adds an empty one itself and reports it at once, so the host
    // holds the same list as the screen. A step that starts with rows reports nothing.
    ASSERT_EQ(bed.host->reports.size(), 1u);
    EXPECT_EQ(bed.host->reports.front().first, "objectives");
    EXPECT_EQ(std::get<QStringList>(bed.host->reports.front().second), QStringList({""}));
    EXPECT_EQ(step->rowCount(), 1);
    QTest::mouseClick(step->addButton(), Qt::LeftButton);
    EXPECT_EQ(test::accessibleName(step->addButton()), "Ajouter un objectif");
    EXPECT_EQ(test::accessibleName(step->removeButton(1)), "Supprimer l'objectif n°2");
    bool invited = false;
    for (QLabel* label : step->askAi()->findChildren<QLabel*>()) {
        // The text has a no-break space before the question mark, as French spacing asks, so a
        // plain space here would not match.
        invited = invited || label->text() == u"Besoin d'aide\u00a0? Laissez notre IA vous suggérer des objectifs pour votre projet.";
    }
    EXPECT_TRUE(invited) << "the assistant's invitation in the window's language";
}

TEST_F(SetupSteps, ARowShorterThanTenShowsTheMinimum)
{
    PQuestionsSetup* step = bed.openQuestions(window, kTitle, {QStringLiteral("Why?"), QString()});
    ASSERT_TRUE(window.showReady());
    step->field(0)->editor()->setFocus(Qt::TabFocusReason);
    // Moving the focus is what checks row 0, whose "Why?" has 4 characters. Row 1 is empty and
    // shows no message, since the minimum applies only to text that was entered.
    step->field(1)->editor()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(step->field(0)->errorText(), "The field must have 10 or more characters");
    EXPECT_FALSE(step->field(1)->errorText());
}

// One case of taking suggestions: the rows at the start, the cards clicked in order, and the rows
// expected at the end.
struct TakeCase {
    const char* name;
    QStringList rows;
    // The suggestions clicked, by their place in the reply.
    std::vector<int> clicked;
    QStringList expected;
};

// GoogleTest finds this function by its name and uses it to print the parameter. Without it, the
// struct would be shown as raw bytes.
void PrintTo(const TakeCase& given, std::ostream* out)
{
    *out << given.name;
}

// Adds the parameter through WithParamInterface, because SetupSteps already derives from Test and
// TestWithParam would bring in a second Test base.
class TakingSuggestions : public SetupSteps, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(TakingSuggestions, FillsTheEmptyFirstRowElseAppends)
{
    const TakeCase& given = GetParam();
    PQuestionsSetup* step = bed.openQuestions(window, kTitle, given.rows);
    ASSERT_TRUE(window.showReady());
    SuggestionList* list = bed.askForSuggestions(*step);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->cards().size(), 5u);
    for (int index : given.clicked) {
        QTest::mouseClick(list->cards()[std::size_t(index)], Qt::LeftButton);
        // Checked after each click, before the next one, so a card that only changes when the
        // sheet is opened again would fail.
        EXPECT_TRUE(list->cards()[std::size_t(index)]->isTaken()) << "turns taken at once: " << index;
    }
    // The step's items, the host's list and the fields on screen are three separate views of the
    // rows, and all of them must agree.
    EXPECT_EQ(step->items(), given.expected);
    EXPECT_EQ(bed.host->list("questions"), given.expected);
    // A fatal check, because the loop below uses the row number as an index into the expected
    // list.
    ASSERT_EQ(step->rowCount(), given.expected.size());
    for (int row = 0; row < step->rowCount(); ++row) {
        EXPECT_EQ(step->field(row)->text(), given.expected[row]) << row;
    }
    EXPECT_TRUE(list->isVisible()) << "the sheet stays open";
}

// A first row is filled only when it is truly empty; one with three spaces is kept and the
// suggestion goes into a new row. The last case starts with 4 rows and takes 3, giving 7, so the
// limit of five on the add button does not apply here. Taken texts follow the order of the clicks,
// 4, 0, 2, and not their order in the reply. The names become part of the test names, so they must
// be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    ProjectSetup, TakingSuggestions,
    ::testing::Values(TakeCase{"AnEmptyFirstRowIsFilled", {""}, {0}, {suggested(0)}},
                      TakeCase{"AFirstRowOfBlanksKeepsThemAndTheSuggestionIsAppended",
                               {"   "},
                               {1},
                               {"   ", suggested(1)}},
                      TakeCase{"SeveralFromOneSheetPastFiveRows",
                               {"Row one is here", "Row two is here", "Row three is here", "Row four is here"},
                               {4, 0, 2},
                               {"Row one is here", "Row two is here", "Row three is here", "Row four is here",
                                suggested(4), suggested(0), suggested(2)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupSteps, AnExactCopyIsTakenAlreadyWhileACopyInAnotherCaseCanBeTaken)
{
    // Row 0 matches suggestion 1 exactly, while row 1 is suggestion 3 in capitals, so only the
    // first counts as already taken.
    PQuestionsSetup* step = bed.openQuestions(window, kTitle, {suggested(1), suggested(3).toUpper()});
    ASSERT_TRUE(window.showReady());
    SuggestionList* list = bed.askForSuggestions(*step);
    ASSERT_NE(list, nullptr);
    SuggestionCard* copy = list->cards()[1];
    EXPECT_TRUE(copy->isTaken());
    EXPECT_FALSE(copy->isInteractive());
    EXPECT_EQ(copy->mark()->name(), "check_circle");
    QTest::mouseClick(copy, Qt::LeftButton);
    copy->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(copy->hasFocus()) << "a taken card can still be reached and read";
    QTest::keyClick(copy, Qt::Key_Return);
    QTest::keyClick(copy, Qt::Key_Space);
    EXPECT_EQ(step->rowCount(), 2) << "a taken card ignores clicks and keys";
    // The step started with rows and so reported nothing on opening, which means that any report
    // here would come from the taken card.
    EXPECT_TRUE(bed.host->reports.empty());

    SuggestionCard* otherCase = list->cards()[3];
    EXPECT_FALSE(otherCase->isTaken());
    EXPECT_EQ(otherCase->mark()->name(), "add_circle");
    otherCase->setFocus(Qt::TabFocusReason);
    QTest::keyClick(otherCase, Qt::Key_Return);
    // The suggestion is added next to its copy in capitals, as a third row, because the comparison
    // respects case.
    EXPECT_EQ(step->items(), QStringList({suggested(1), suggested(3).toUpper(), suggested(3)}));
    EXPECT_TRUE(otherCase->isTaken());
}

TEST_F(SetupSteps, TheQuestionsFollowTheTitleAndTheObjectivesNameAnUntitledProject)
{
    // No title is given, so the suggestions have to be asked for with a default project name.
    PQuestionsSetup* questions = bed.openQuestions(window, std::nullopt, {});
    ASSERT_TRUE(window.showReady());
    SuggestionList* list = bed.askForSuggestions(*questions);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->cards()[0]->text().contains("Untitled Project")) << list->cards()[0]->text().toStdString();
    PresenterOverlay::of(list)->close();
    // Waits until the closed sheet's list is gone from the window, so the next search cannot find
    // the old list instead of the new one.
    ASSERT_TRUE(test::waitUntil([&] { return !window.findChild<SuggestionList*>(); }));

    // The new title must be used by the next request, without building the step again.
    questions->setName(QStringLiteral("Soil health"));
    list = bed.askForSuggestions(*questions);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->cards()[0]->text(), "What is already known about Soil health?");
    PresenterOverlay::of(list)->close();
    ASSERT_TRUE(test::waitUntil([&] { return !window.findChild<SuggestionList*>(); }));

    test::ThemedWindow other;
    PSpecificInfoSetup* objectives = bed.openObjectives(other, {});
    ASSERT_TRUE(other.showReady());
    list = bed.askForSuggestions(*objectives);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->cards()[0]->text(), "Review the existing literature on Untitled Project");
    QTest::mouseClick(list->cards()[0], Qt::LeftButton);
    // The objectives start with one empty row, which the suggestion fills, so the list has one
    // entry and not two.
    EXPECT_EQ(bed.host->list("objectives"), QStringList({"Review the existing literature on Untitled Project"}));
}

TEST_F(SetupSteps, ASuggestionIsShownAsItsCharactersNeverAsMarkup)
{
    // Built directly from a given text, with no assistant involved. The take action can stay empty
    // because no card is clicked.
    auto* list = window.add(new SuggestionList({QStringLiteral("<img src=\"x.png\"> <b>bold</b>")},
                                               {.isTaken = [](const QString&) { return false; }, .take = {}}));
    ASSERT_TRUE(window.showReady());
    VLabel* label = list->cards()[0]->label();
    // A label left on Qt's automatic format would detect the tags and draw them as rich text, so
    // the format has to be set to plain text.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), "<img src=\"x.png\"> <b>bold</b>");
    EXPECT_EQ(test::accessibleName(list->cards()[0]), "<img src=\"x.png\"> <b>bold</b>");
}

} // namespace
} // namespace velmora
