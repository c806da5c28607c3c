// The project's setup steps in a host window over an in-process stand-in, as the creation wizard
// shows them: the type cards with one chosen, the title and objective with the title's check shown,
// the questions and the objectives with their rows, and the assistant's sheet with suggestions
// already taken and new ones.

#include "page_shots.h"

#include "core/common/widgets/v_text_form_field.h"

#include "async.h"
#include "profile_wizard.h"
#include "project_steps_bed.h"

#include <QTest>

#include <stdexcept>

namespace velmora::gallery {
namespace {

// Registers shots of single setup steps, opened straight in the host window without the wizard
// around them. stepShot creates a ProjectStepsBed, gives it the window's language and passes both
// to the shot's function, which opens one step and fills it; pending events are then handled
// before the bed is returned to keep the step's surroundings alive. Sample texts that depend on
// the language are chosen by french, from the same window locale as the bed's language, so the two
// agree.
const QString kGroup = QStringLiteral("project_steps");

// Ends the stage with an exception when a step is missed, so no picture is taken of a
// half-prepared window.
void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("project steps shot: ") + what);
    }
}

// Compares the language alone, so fr_FR and fr_CA both count as French; every other language gets
// the English sample texts.
bool french(const QWidget& window)
{
    return window.locale().language() == QLocale::French;
}

PageShot stepShot(std::function<void(test::ProjectStepsBed&, QWidget&)> stage)
{
    return {.stage =
                [stage](QWidget& window) {
                    auto bed = std::make_shared<test::ProjectStepsBed>();
                    // Takes the two-letter language from the locale's name, such as "fr" from
                    // "fr_FR". Set before the stage function runs, so the step is opened in that
                    // language.
                    bed->speak(window.locale().name().left(2));
                    stage(*bed, window);
                    QCoreApplication::processEvents();
                    return std::shared_ptr<void>(bed);
                },
            .themes = {Brightness::light, Brightness::dark}};
}

// Filled by a lambda so that the shots are registered during static initialisation; kGroup has to
// stay above it to be ready by then.
const bool registered = [] {
    addPageShot(kGroup, QStringLiteral("type"), stepShot([](test::ProjectStepsBed& bed, QWidget& window) {
                    PTypeSetup* step = bed.openType(window);
                    // Picks the third card, so the step must offer at least three.
                    QTest::mouseClick(step->cards()[2], Qt::LeftButton);
                }));
    addPageShot(kGroup, QStringLiteral("general_info"), stepShot([](test::ProjectStepsBed& bed, QWidget& window) {
                    PGeneralInfoSetup* step = bed.openGeneralInfo(window);
                    // The title has to be one that the field's check rejects, as the shot fails
                    // below if no error text appears. A replacement must keep to plain ASCII,
                    // because it is typed.
                    test::typeInto(step->nameField(), french(window) ? QStringLiteral("Paludisme") : QStringLiteral("Malaria"));
                    // Set rather than typed: the keyboard of the tests types plain ASCII only.
                    step->descriptionField()->setText(
                                   french(window)
                                       ? QStringLiteral("Comprendre comment l'accès à l'eau potable change le risque de "
                                                        "paludisme dans les quartiers de Douala.")
                                       : QStringLiteral("Understand how access to clean water changes the risk of "
                                                        "malaria in the neighbourhoods of Douala."));
                    // The title's check shows once the focus has left it.
                    step->nameField()->editor()->setFocus(Qt::TabFocusReason);
                    // setText moves no focus, so the title is focused explicitly first; only then
                    // does this line make it lose the focus.
                    step->descriptionField()->editor()->setFocus(Qt::TabFocusReason);
                    require(step->nameField()->errorText().has_value(), "the title's check never showed");
                }));
    addPageShot(kGroup, QStringLiteral("questions"), stepShot([](test::ProjectStepsBed& bed, QWidget& window) {
                    const bool fr = french(window);
                    // The last of the three rows is an empty string, so the shot has two filled
                    // questions and a blank one.
                    bed.openQuestions(window, QStringLiteral("Malaria in Douala"),
                                      {fr ? QStringLiteral("Quels quartiers de Douala sont les plus touchés ?")
                                          : QStringLiteral("Which neighbourhoods of Douala are most affected?"),
                                       fr ? QStringLiteral("Comment la saison des pluies change-t-elle les cas ?")
                                          : QStringLiteral("How does the rainy season change the number of cases?"),
                                       QString()});
                }));
    addPageShot(kGroup, QStringLiteral("objectives_full"), stepShot([](test::ProjectStepsBed& bed, QWidget& window) {
                    const bool fr = french(window);
                    QStringList rows;
                    // Builds five numbered rows: i = 3 gives "Specific objective number 3 of the
                    // project".
                    for (int i = 1; i <= 5; ++i) {
                        rows.append(fr ? QStringLiteral("Objectif spécifique numéro %1 du projet").arg(i)
                                       : QStringLiteral("Specific objective number %1 of the project").arg(i));
                    }
                    bed.openObjectives(window, rows);
                }));
    addPageShot(kGroup, QStringLiteral("objectives_empty"), stepShot([](test::ProjectStepsBed& bed, QWidget& window) {
                    bed.openObjectives(window, {});
                }));
    addPageShot(kGroup, QStringLiteral("suggestions"), stepShot([](test::ProjectStepsBed& bed, QWidget& window) {
                    // Starts from a title and a single blank row, so that the questions taken from
                    // the sheet are the only ones with text.
                    PQuestionsSetup* step = bed.openQuestions(window, QStringLiteral("Douala"), {QString()});
                    QCoreApplication::processEvents();
                    SuggestionList* list = bed.askForSuggestions(*step);
                    // Tests for null before counting. The exact count of five also guarantees that
                    // the indexes 0 and 3 used below exist.
                    require(list != nullptr && list->cards().size() == 5, "the suggestions never came");
                    // Takes the first and fourth of five suggestions, which leaves three untaken
                    // beside them. The cards are fetched anew for the second click instead of
                    // being kept from before the first.
                    QTest::mouseClick(list->cards()[0], Qt::LeftButton);
                    QTest::mouseClick(list->cards()[3], Qt::LeftButton);
                }));
    return true;
}();

} // namespace
} // namespace velmora::gallery
