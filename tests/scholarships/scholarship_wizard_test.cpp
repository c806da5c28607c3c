// The scholarship subscription wizard over the stand-in with the real ScholarshipBloc, clicked and
// typed at as a person would: the reads it asks for, each step's answers and what lets it be left,
// the subscription the server receives, its failure and retry, both languages, and leaving the
// submission in the running application.

#include "core/common/layout/progress_layout_frame.h"
#include "core/common/layout/v_progress_layout.h"
#include "core/common/widgets/v_country_flag.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/common/widgets/v_try_again.h"
#include "core/error/failure_text.h"
#include "features/scholarship/presentation/pages/scholarship_subscribe_page.h"
#include "features/scholarship/presentation/pages/scholarships_page.h"
#include "features/scholarship/presentation/widgets/country_chips.h"
#include "features/scholarship/presentation/widgets/radio_choices.h"
#include "features/scholarship/presentation/widgets/schol_academic_info.h"
#include "features/scholarship/presentation/widgets/schol_country_preference.h"
#include "features/scholarship/presentation/widgets/schol_details.h"
#include "features/scholarship/presentation/widgets/schol_study_preference.h"
#include "l10n/l10n_helper.h"

#include "accounts/accounts.h"
#include "async.h"
#include "http/reply_gate.h"
#include "running_app.h"
#include "scholarship_wizard.h"
#include "scholarships_tab_bed.h"
#include "state_recorder.h"
#include "themed_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::continueButton;
using test::pressContinue;
using test::settledOn;
using test::waitUntil;

// The routes are kept without the "/api/" prefix: failNext takes them as they are, while
// deliverNext is given the prefix in front.
const QString kCountriesRoute = QStringLiteral("website-slides/scholarship-countries");
const QString kSubscribeRoute = QStringLiteral("website-slides/scholarship-subscribe");

// Keeps the order of the chips, so comparing the result with a list checks the order of choice as
// well as the names.
QStringList chipNames(const std::vector<SelectedCountryChip*>& chips)
{
    QStringList names;
    for (const SelectedCountryChip* chip : chips) {
        names << chip->country().name;
    }
    return names;
}

// Opens the wizard in a themed window over a signed-in bed. The window is declared after the bed
// and so is destroyed before it, while the bloc is still there. The page is held by a QPointer,
// which turns null if the page is deleted.
class ScholarshipWizard : public ::testing::Test {
protected:
    // The language has to be known when the window member is built, so a test in another language
    // needs a fixture of its own that passes it here.
    explicit ScholarshipWizard(const QString& language = QStringLiteral("en")) : window(Brightness::light, language)
    {
        window.column->setContentsMargins(0, 0, 0, 0);
    }

    void SetUp() override { bed.signIn(); }

    // The wizard in the window, its reads answered (or not waited for).
    void open(bool waitForReads = true)
    {
        // The page is handed over through the member because gtest's ASSERT macros work only in
        // functions that return void.
        page = bed.openWizard(window, waitForReads);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(window.showReady());
        // Takes the stretch factor from whatever item is last in the column once the wizard has
        // been opened, so it no longer claims a share of the spare room by that factor.
        window.column->setStretch(window.column->count() - 1, 0);
        // Pending layout requests are delivered now, so that the widgets have their final places
        // before a test sends clicks to them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }

    // Looks the button up afresh on each call and counts a missing button as not being able to
    // continue.
    bool canContinue() { return continueButton(*page) && continueButton(*page)->isEnabled(); }
    ScholAcademicInfo* academic() { return page->academicInfo(); }
    QLineEdit* gpaEditor() { return qobject_cast<QLineEdit*>(academic()->gpaField()->editor()); }

    // Clears the field with keys, as a person would, so that the field sees an edit and not a
    // value set from code. On a field that is already empty there is nothing to delete.
    void clearGpa()
    {
        gpaEditor()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(gpaEditor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(gpaEditor(), Qt::Key_Backspace);
    }

    // The country step with its chips shown.
    void reachCountries()
    {
        // Answers the steps before the countries, then fires the wait by hand, so no real time has
        // to pass. The wait is tested for null first, as it is used right after. Ready does not
        // mean that there are chips: after a failed read the step gets ready with none.
        ASSERT_TRUE(test::answerUpToCountries(*page));
        ASSERT_TRUE(bed.countryWait);
        ASSERT_TRUE(bed.countryWait->fire());
        ASSERT_TRUE(page->countryPreference()->isReady());
    }

    // The form the stand-in must receive after `reachCountries` and choosing Ghana, then Kenya.
    standin::Json expectedForm()
    {
        const auto& directory = bed.standin.server().accounts().directory;
        standin::Json form = standin::Json::object();
        form["gpa"] = "3.8";
        form["english_proficiency"] = "IELTS";
        form["notes"] = "Soil science and water management";
        form["study_level"] = "master";
        form["scholarship_country_ids"] = {directory.countryIdByCode("GH").value(), directory.countryIdByCode("KE").value()};
        form["scholarship_type"] = "fully-funded";
        return form;
    }

    void chooseGhanaThenKenya()
    {
        // Each chip is looked up just before its click, because choosing a country takes its chip
        // out of the choices and changes what is left.
        for (const char* name : {"Ghana", "Kenya"}) {
            VTapArea* chip = test::countryChoice(*page, QString::fromLatin1(name));
            ASSERT_NE(chip, nullptr) << name;
            QTest::mouseClick(chip, Qt::LeftButton);
        }
    }

    test::ScholarshipsTabBed bed;
    test::ThemedWindow window;
    QPointer<ScholarshipSubscribePage> page;
};

class ScholarshipWizardInFrench : public ScholarshipWizard {
protected:
    ScholarshipWizardInFrench() : ScholarshipWizard(QStringLiteral("fr")) {}
};

// Holds the country reply behind a gate, so that the first step can be answered while that read is
// certainly unfinished. Opening the gate then lets the list arrive.
TEST_F(ScholarshipWizard, OpeningAsksTheStudyFieldsThenTheCountriesAndStepZeroIsUsableAtOnce)
{
    // The countries are held back: the first step does not wait for them.
    auto gate = std::make_shared<standin::ReplyGate>();
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/") + kCountriesRoute, standin::Delivery::heldBy(gate));
    // The recorder is attached before the wizard opens; otherwise the two loading states could
    // pass unseen.
    test::StateRecorder<ScholarshipState> states(*bed.bloc);
    open(false);
    ASSERT_GE(states.names().size(), 2);
    // Only the first two states are compared, as the reply on the study fields, which is not held
    // back, may add another at any time.
    EXPECT_EQ(states.names().mid(0, 2), QStringList({"ScholarshipStudyFieldsLoading", "ScholarshipCountriesLoading"}));

    EXPECT_EQ(page->currentStep(), 0);
    EXPECT_FALSE(canContinue());
    test::answerAcademicInfo(*page);
    EXPECT_TRUE(canContinue()) << "answered while the countries are still on their way";
    EXPECT_TRUE(page->countries().empty());

    gate->open();
    ASSERT_TRUE(waitUntil([&] { return states.count<ScholarshipCountriesSuccess>() == 1; }));
    EXPECT_EQ(page->countries().size(), 19u);
    EXPECT_EQ(page->countries().front().name, "Benin") << "in the server's order";
    // Waited for separately, so the test does not depend on which of the two replies comes first.
    ASSERT_TRUE(waitUntil([&] { return states.count<ScholarshipStudyFieldsSuccess>() == 1; }));
}

// Works through a table of inputs on one open wizard and compares four things after each: the text
// shown, the value stored, whether Continue is enabled, and the message under the field.
TEST_F(ScholarshipWizard, TheGpaFieldKeepsANumberAndStepZeroWaitsForAValidOneAndAnAnswer)
{
    open();
    EXPECT_FALSE(canContinue());
    EXPECT_FALSE(academic()->gpaField()->errorText()) << "no message before the first edit";
    // Row 1 is NO. Answering the English question first leaves the GPA as the one thing that
    // decides whether the step is valid.
    QTest::mouseClick(academic()->answer()->row(1), Qt::LeftButton);
    EXPECT_EQ(page->form().englishProficiency, "None");
    EXPECT_FALSE(academic()->testsBox()->isVisible());

    // Shown and stored differ in one case: a lone point stays in the field while the form holds an
    // empty text. "12345" is cut to "1234", which is a number but above 4.0, so it gets the range
    // message. The cleared case has to follow one that typed something, since the deletion itself
    // is the edit it tests.
    const struct {
        const char* what;
        QString typed;
        bool pasted;
        QString shown;
        std::optional<QString> stored;
        bool valid;
        std::optional<QString> message;
    } cases[] = {
        {"a GPA in range", "3.8", false, "3.8", "3.8", true, std::nullopt},
        {"above 4.0", "4.5", false, "4.5", "4.5", false, "GPA must be between 0.0 and 4.0"},
        {"cleared after typing", "", false, "", "", false, "Please enter your GPA"},
        {"a lone point, not stored", ".", false, ".", "", false, "Please enter a valid number"},
        {"a second point and what follows it", "3.8.1", true, "3.8", "3.8", true, std::nullopt},
        {"five digits, cut to four", "12345", false, "1234", "1234", false, "GPA must be between 0.0 and 4.0"},
        {"a decimal comma", "3,8", false, "3.8", "3.8", true, std::nullopt},
        {"four", "4", false, "4", "4", true, std::nullopt},
    };
    for (const auto& c : cases) {
        clearGpa();
        // Pasting brings the whole text in at once, whereas keyClicks sends it one character at a
        // time, so the cut after "3.8" is tried on a single insertion too.
        if (c.pasted) {
            QGuiApplication::clipboard()->setText(c.typed);
            QTest::keyClick(gpaEditor(), Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(gpaEditor(), c.typed);
        }
        EXPECT_EQ(gpaEditor()->text(), c.shown) << c.what;
        EXPECT_EQ(page->form().gpa, c.stored) << c.what;
        EXPECT_EQ(canContinue(), c.valid) << c.what;
        EXPECT_EQ(academic()->gpaField()->errorText(), c.message) << c.what;
    }
}

// Switches between NO and YES to see what the form keeps, then leaves the step and comes back,
// once with a test chosen and once with NO.
TEST_F(ScholarshipWizard, YesWaitsForATestAndTheAnswersComeBackFromStepOne)
{
    open();
    QTest::keyClicks(gpaEditor(), QStringLiteral("3.8"));
    QTest::mouseClick(academic()->answer()->row(1), Qt::LeftButton);
    ASSERT_TRUE(canContinue()) << "3.8 and NO";

    // YES takes back "None": the person said they took a test, so the step waits for it.
    QTest::mouseClick(academic()->answer()->row(0), Qt::LeftButton);
    EXPECT_TRUE(academic()->testsBox()->isVisible());
    // The stored answer is absent here, not "None" and not an empty text, and that is what
    // disables Continue although the GPA is still valid.
    EXPECT_EQ(page->form().englishProficiency, std::nullopt);
    EXPECT_FALSE(canContinue());
    // Chosen by the keyboard.
    academic()->tests()->row(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(academic()->tests()->row(1), Qt::Key_Space);
    EXPECT_EQ(page->form().englishProficiency, "TOEFL");
    EXPECT_TRUE(canContinue());

    // Back from step 1 shows what is stored, for a test and for NO.
    for (const int answer : {0, 1}) {
        // The first pass uses the TOEFL answer left by the code above; the second switches to NO
        // before leaving. The step is blanked while step 1 is open, so what it shows after Back
        // can only have been filled in again from the form.
        if (answer == 1) {
            QTest::mouseClick(academic()->answer()->row(1), Qt::LeftButton);
        }
        ASSERT_TRUE(pressContinue(*page));
        academic()->showValues(std::nullopt, std::nullopt); // what the step shows is forgotten
        QTest::mouseClick(test::backButton(*page), Qt::LeftButton);
        ASSERT_TRUE(settledOn(*page, 0));
        EXPECT_EQ(gpaEditor()->text(), "3.8");
        if (answer == 0) {
            EXPECT_EQ(academic()->answer()->selected(), "yes");
            EXPECT_EQ(academic()->tests()->selected(), "TOEFL");
            EXPECT_TRUE(academic()->testsBox()->isVisible());
        } else {
            EXPECT_EQ(academic()->answer()->selected(), "no");
            // With NO, no test is selected, so the TOEFL of the first pass must not come back
            // along with the stored "None".
            EXPECT_EQ(academic()->tests()->selected(), std::nullopt);
            EXPECT_FALSE(academic()->testsBox()->isVisible());
        }
        EXPECT_TRUE(canContinue());
    }
}

// Checks two steps in a row: the notes, which start out invalid and need one character, and the
// details, which are valid on arrival because of their preset choices.
TEST_F(ScholarshipWizard, NotesOfASpaceAreEnoughAndTheDetailsAreValidAtOnce)
{
    open();
    test::answerAcademicInfo(*page);
    ASSERT_TRUE(pressContinue(*page));
    EXPECT_FALSE(canContinue());
    EXPECT_EQ(page->studyPreference()->notesField()->visibleLines(), ScholStudyPreference::kLines);
    QWidget* notes = page->studyPreference()->notesField()->editor();
    notes->setFocus(Qt::TabFocusReason);
    // A single space is enough, because the notes are not trimmed: the form holds the space
    // itself.
    QTest::keyClick(notes, Qt::Key_Space);
    EXPECT_EQ(page->form().notes, " ");
    EXPECT_TRUE(canContinue());

    ASSERT_TRUE(pressContinue(*page));
    ScholDetails* details = page->details();
    EXPECT_EQ(details->studyLevels()->selected(), "undergraduate");
    EXPECT_EQ(details->scholarshipTypes()->selected(), "fully-funded");
    EXPECT_TRUE(details->studyLevels()->row(0)->isChecked());
    EXPECT_TRUE(canContinue());
    const QString levels[] = {"undergraduate", "master", "ph.D"};
    const QString types[] = {"fully-funded", "partially-funded", "all"};
    // Goes through the rows of both groups, the levels by keyboard and the types by mouse. The
    // arrays list the stored values in row order, so index i stands for the same row in each.
    // "ph.D" is stored with exactly this spelling.
    for (int i = 0; i < 3; ++i) {
        details->studyLevels()->row(i)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(details->studyLevels()->row(i), Qt::Key_Space);
        EXPECT_EQ(page->form().studyLevel, levels[i]);
        QTest::mouseClick(details->scholarshipTypes()->row(i), Qt::LeftButton);
        EXPECT_EQ(page->form().scholarshipType, types[i]);
        EXPECT_EQ(details->scholarshipTypes()->selected(), types[i]);
        EXPECT_TRUE(details->scholarshipTypes()->row(i)->isChecked());
        // A second press on the chosen row leaves it chosen.
        QTest::mouseClick(details->scholarshipTypes()->row(i), Qt::LeftButton);
        EXPECT_TRUE(details->scholarshipTypes()->row(i)->isChecked());
        EXPECT_TRUE(canContinue());
    }
}

// Follows the number of chips through choosing and removing: 19 at first, 17 with two countries
// chosen, 18 after one is put back.
TEST_F(ScholarshipWizard, ChosenCountriesMoveUpAndBackAndAreStoredInTheOrderChosen)
{
    open();
    ASSERT_TRUE(test::answerUpToCountries(*page));
    ScholCountryPreference* step = page->countryPreference();
    // A short wait before the chips, with a spinner.
    EXPECT_FALSE(step->isReady());
    EXPECT_TRUE(step->loader()->isVisible());
    // The bed records the delay that was asked for and leaves the firing to the test, so the
    // length is checked without waiting for it.
    EXPECT_EQ(bed.countryWait->running, ScholCountryPreference::kReadyDelay);
    ASSERT_TRUE(bed.countryWait->fire());
    EXPECT_FALSE(step->loader()->isVisible());
    EXPECT_EQ(step->choiceChips().size(), 19u);
    EXPECT_EQ(step->countLabel()->text(), "0 selected");
    EXPECT_FALSE(canContinue());

    // Kenya is chosen before Ghana, against the alphabet, so a form that sorted its ids would fail
    // the comparison below.
    QTest::mouseClick(test::countryChoice(*page, "Kenya"), Qt::LeftButton);
    QTest::mouseClick(test::countryChoice(*page, "Ghana"), Qt::LeftButton);
    const auto& directory = bed.standin.server().accounts().directory;
    const qint64 kenya = directory.countryIdByCode("KE").value();
    const qint64 ghana = directory.countryIdByCode("GH").value();
    EXPECT_EQ(chipNames(step->selectedChips()), QStringList({"Kenya", "Ghana"}));
    EXPECT_EQ(page->form().countryIds, std::vector<qint64>({kenya, ghana}));
    EXPECT_EQ(step->countLabel()->text(), "2 selected");
    EXPECT_EQ(step->choiceChips().size(), 17u);
    EXPECT_EQ(test::countryChoice(*page, "Kenya"), nullptr);
    EXPECT_TRUE(canContinue());
    const auto flag = step->selectedChips()[0]->findChild<VCountryFlag*>();
    ASSERT_NE(flag, nullptr);
    // The flag uses the code in lower case, while the directory is asked for "KE".
    EXPECT_EQ(flag->code(), "ke");

    // Its remove button, by the keyboard, moves Kenya back to its place among the others.
    VIconButton* remove = step->selectedChips()[0]->removeButton();
    EXPECT_EQ(test::accessibleName(remove), "Remove Kenya");
    remove->setFocus(Qt::TabFocusReason);
    QTest::keyClick(remove, Qt::Key_Space);
    // Events posted by the key press are handled before the chips are read again, and the chip is
    // looked up anew afterwards, not kept from before.
    QCoreApplication::processEvents();
    EXPECT_EQ(chipNames(step->selectedChips()), QStringList({"Ghana"}));
    EXPECT_EQ(page->form().countryIds, std::vector<qint64>({ghana}));
    EXPECT_EQ(step->countLabel()->text(), "1 selected");
    ASSERT_NE(test::countryChoice(*page, "Kenya"), nullptr);
    EXPECT_EQ(step->choiceChips().size(), 18u);
    EXPECT_TRUE(canContinue());

    QTest::mouseClick(step->selectedChips()[0]->removeButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->form().countryIds.empty());
    EXPECT_FALSE(canContinue()) << "Continue only with a country chosen";

    // The header folds the chosen chips and unfolds them.
    QTest::mouseClick(test::countryChoice(*page, "Togo"), Qt::LeftButton);
    QTest::mouseClick(step->header(), Qt::LeftButton);
    EXPECT_FALSE(step->isExpanded());
    // The expanded flag changes at once, but the box may take a moment to hide, so that part is
    // waited for. After unfolding, the box must be visible straight away.
    ASSERT_TRUE(waitUntil([&] { return !step->selectedBox()->isVisible(); }));
    QTest::keyClick(step->header(), Qt::Key_Return);
    EXPECT_TRUE(step->isExpanded());
    EXPECT_TRUE(step->selectedBox()->isVisible());
    EXPECT_EQ(chipNames(step->selectedChips()), QStringList({"Togo"}));
}

// Puts the tab and the wizard over the same bloc, so one subscription can be followed from the
// request the server gets to the success view and on to the tab's changed face.
TEST_F(ScholarshipWizard, ContinueOnTheCountriesSendsExactlyTheAnswersAndTheTabTurnsSubscribed)
{
    auto received = bed.recordSubscriptions();
    ScholarshipsPage* tab = bed.open(window);
    open();
    // isVisibleTo asks whether the widget would show if the tab itself did, so the answer holds
    // even when the wizard covers the tab.
    ASSERT_TRUE(tab->invitation()->isVisibleTo(tab));
    reachCountries();
    chooseGhanaThenKenya();
    ASSERT_TRUE(pressContinue(*page));

    EXPECT_FALSE(page->progressLayout()->frame()->buttons()->isVisible()) << "no Back or Continue on the last step";
    // Continue on the country step sends the request itself; nothing is pressed on the last step.
    ASSERT_TRUE(waitUntil([&] { return received->size() == 1; }));
    const standin::Json body = standin::Json::parse(received->front().toStdString());
    EXPECT_EQ(body.at("params"), expectedForm());
    // The keys go in the form's order.
    const QByteArray raw = received->front();
    // Searches the raw bytes, as a parsed object need not keep the order of its keys. Starting at
    // -1 also catches a missing key: indexOf then gives -1, which is not greater than the last
    // position.
    qsizetype last = -1;
    for (const char* key : {"\"gpa\"", "\"english_proficiency\"", "\"notes\"", "\"study_level\"",
                            "\"scholarship_country_ids\"", "\"scholarship_type\""}) {
        const qsizetype at = raw.indexOf(key);
        EXPECT_GT(at, last) << key;
        last = at;
    }

    ASSERT_TRUE(waitUntil([&] { return page->submission()->successView()->isVisible(); }));
    EXPECT_TRUE(page->goHomeButton()->isVisible());
    EXPECT_EQ(page->goHomeButton()->text(), "Go to Home");
    EXPECT_TRUE(tab->notice()->isVisibleTo(tab)) << "the tab shows its subscribed face";
    // Counted again at the end, so a second request sent on the way to success would be noticed.
    EXPECT_EQ(received->size(), 1u);
}

TEST_F(ScholarshipWizard, ARefusedSubscriptionShowsItsMessageAndItsRetrySendsTheSameAnswers)
{
    auto received = bed.recordSubscriptions();
    open();
    reachCountries();
    chooseGhanaThenKenya();
    // Armed after the country read and just before the submission, and for one request, so the
    // first attempt fails and the retry gets through.
    bed.standin.server().routes().failNext(kSubscribeRoute.toStdString(), 1);
    ASSERT_TRUE(pressContinue(*page));

    VProcessIndicator* submission = page->submission();
    // The failure view may not exist yet, so its pointer is tested before its visibility on each
    // round of the wait.
    ASSERT_TRUE(waitUntil([&] { return submission->failureView() && submission->failureView()->isVisible(); }));
    const auto* failed = bed.bloc->stateAs<ScholarshipSubscribeFailure>();
    ASSERT_NE(failed, nullptr);
    // The expected text is made from the failure in the bloc's state and the window's language, so
    // the test follows the wording and does not repeat it.
    EXPECT_EQ(submission->failureView()->title()->text(), failureText(failed->failure, l10n(&window)));
    // The refused request did not reach the recorder, so the count of one below belongs to the
    // retry alone.
    EXPECT_TRUE(received->empty());

    QTest::mouseClick(submission->failureView()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return received->size() == 1; }));
    EXPECT_EQ(standin::Json::parse(received->front().toStdString()).at("params"), expectedForm());
    ASSERT_TRUE(waitUntil([&] { return submission->successView()->isVisible(); }));
}

TEST_F(ScholarshipWizard, AFailedCountryReadLeavesTheCountryStepEmpty)
{
    // Must be set before the wizard opens, because opening is what starts the country read.
    bed.standin.server().routes().failNext(kCountriesRoute.toStdString(), 1);
    open();
    ASSERT_NE(bed.bloc->stateAs<ScholarshipState>(), nullptr);
    EXPECT_TRUE(page->countries().empty());
    reachCountries();
    // No chips and no spinner: the failed read counts as finished, so the step does not go on
    // loading, and without a country Continue stays disabled.
    EXPECT_TRUE(page->countryPreference()->choiceChips().empty());
    EXPECT_FALSE(page->countryPreference()->loader()->isVisible());
    EXPECT_FALSE(canContinue());
    QTest::mouseClick(test::backButton(*page), Qt::LeftButton);
    EXPECT_TRUE(settledOn(*page, 2)) << "the way back stays open";
}

// The chips need both the short wait to be over and the countries to have come. Here the wait ends
// first, and the spinner has to stay until the gate opens.
TEST_F(ScholarshipWizard, TheCountryStepWaitsWhileTheCountriesLoad)
{
    auto gate = std::make_shared<standin::ReplyGate>();
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/") + kCountriesRoute, standin::Delivery::heldBy(gate));
    // The reads must not be waited for here, since the country reply stays held until the gate
    // opens further down.
    open(false);
    ASSERT_TRUE(test::answerUpToCountries(*page));
    ASSERT_TRUE(bed.countryWait->fire());
    ScholCountryPreference* step = page->countryPreference();
    EXPECT_TRUE(step->loader()->isVisible()) << "the countries are still loading";
    EXPECT_TRUE(step->choiceChips().empty());
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return step->choiceChips().size() == 19u; }));
    EXPECT_FALSE(step->loader()->isVisible());
}

// Walks through the whole wizard in French and compares the labels on the screen with the values
// in the request, which must be the same as in English.
TEST_F(ScholarshipWizardInFrench, TheLabelsAreFrenchAndTheValuesSentAreNot)
{
    auto received = bed.recordSubscriptions();
    open();
    EXPECT_EQ(test::accessibleName(academic()->answer()->row(0)), "OUI");
    // Typed with a decimal comma; the request at the end must carry "3.8" with a point.
    QTest::keyClicks(gpaEditor(), QStringLiteral("3,8"));
    QTest::mouseClick(academic()->answer()->row(0), Qt::LeftButton);
    QTest::mouseClick(academic()->tests()->row(0), Qt::LeftButton);
    ASSERT_TRUE(pressContinue(*page));
    QWidget* notes = page->studyPreference()->notesField()->editor();
    notes->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(notes, QStringLiteral("Soil science and water management"));
    ASSERT_TRUE(pressContinue(*page));

    RadioChoices* levels = page->details()->studyLevels();
    EXPECT_EQ(test::accessibleName(levels->row(0)), "Licence");
    EXPECT_EQ(test::accessibleName(levels->row(1)), "Master");
    EXPECT_EQ(test::accessibleName(levels->row(2)), "Doctorat");
    EXPECT_EQ(test::accessibleName(page->details()->scholarshipTypes()->row(0)), "Entièrement financée");
    const QString sent[] = {"undergraduate", "master", "ph.D"};
    // The loop ends on row 2, so the level left in the form, and expected in the request, is
    // "ph.D".
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(levels->row(i), Qt::LeftButton);
        EXPECT_EQ(page->form().studyLevel, sent[i]);
    }
    ASSERT_TRUE(pressContinue(*page));
    ASSERT_TRUE(bed.countryWait->fire());
    EXPECT_EQ(page->countryPreference()->countLabel()->text(), "0 sélectionné(s)");
    ASSERT_NE(test::countryChoice(*page, "Ghana"), nullptr);
    QTest::mouseClick(test::countryChoice(*page, "Ghana"), Qt::LeftButton);
    ASSERT_TRUE(pressContinue(*page));

    ASSERT_TRUE(waitUntil([&] { return received->size() == 1; }));
    const standin::Json params = standin::Json::parse(received->front().toStdString()).at("params");
    EXPECT_EQ(params.at("study_level"), "ph.D");
    EXPECT_EQ(params.at("gpa"), "3.8");
    ASSERT_TRUE(waitUntil([&] { return page->submission()->successView()->isVisible(); }));
    EXPECT_EQ(page->goHomeButton()->text(), "Aller à l'accueil");
}

// A country's name is shown as its characters, never read as markup, chosen or not.
TEST(CountryChips, ShowANameAsItIs)
{
    test::ThemedWindow window;
    // The name holds a tag and an entity. Read as rich text it would lose both and show a bold
    // name with a plain ampersand.
    const Country country{.id = 1, .name = QStringLiteral("<b>Atlantis</b> &amp;"), .code = QStringLiteral("zz")};
    QWidget* choice = window.add(countryChoiceChip(country, [] {}));
    QWidget* chosen = window.add(new SelectedCountryChip(country, QStringLiteral("Remove"), [] {}));
    ASSERT_TRUE(window.showReady());
    // The two chips are separate widgets with labels of their own, so both are checked. The plain
    // text format matters because a QLabel left to decide for itself may take such a name for
    // markup.
    for (QWidget* chip : {choice, chosen}) {
        const auto* name = chip->findChild<VLabel*>();
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->textFormat(), Qt::PlainText);
        EXPECT_EQ(name->text(), country.name);
        EXPECT_EQ(test::accessibleName(chip), country.name);
    }
}

// The running application: the wizard reached from the tab, left from its submission step.
class ScholarshipWizardInTheApp : public ::testing::Test {
protected:
    // Asks the router on each call, so a wait that uses it sees the path change.
    QString path() { return app.router().state().path; }

    test::RunningApp app;
};

// Escape does two things in the wizard: on a step with answers it goes straight back to the tab,
// and on the submission step it asks first. The test opens the wizard twice to try both.
TEST_F(ScholarshipWizardInTheApp, EscapeOnTheSubmissionAsksAndLeaveGoesHome)
{
    ASSERT_TRUE(app.signIn());
    auto* tab = app.open<ScholarshipsPage>(QStringLiteral("/scholarships"));
    ASSERT_NE(tab, nullptr);
    QTest::mouseClick(tab->getStartedButton(), Qt::LeftButton);
    auto* page = app.shownPage<ScholarshipSubscribePage>();
    ASSERT_NE(page, nullptr);
    // The countries are loaded before any step is answered, so a later missing chip cannot come
    // from a read still on its way.
    ASSERT_TRUE(app.waitFor([&] { return !page->countries().empty(); }));

    // Escape on a step of answers pops the wizard.
    QTest::keyClick(page->academicInfo()->answer()->row(0), Qt::Key_Escape);
    ASSERT_TRUE(app.waitFor([&] { return path() == u"/scholarships"; }));
    QTest::mouseClick(tab->getStartedButton(), Qt::LeftButton);
    ASSERT_TRUE(app.waitFor([&] { return path() == u"/scholarship-subscribe"; }));
    // The page is fetched again because the first wizard was popped; the old pointer must not be
    // used after that.
    page = app.shownPage<ScholarshipSubscribePage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(app.waitFor([&] { return !page->countries().empty(); }));

    ASSERT_TRUE(test::answerUpToCountries(*page));
    // There is no wait to fire by hand in the running application, so the real delay has to run
    // out.
    ASSERT_TRUE(app.waitFor([&] { return page->countryPreference()->isReady(); }));
    QTest::mouseClick(test::countryChoice(*page, "Ghana"), Qt::LeftButton);
    ASSERT_TRUE(pressContinue(*page));
    ASSERT_TRUE(app.waitFor([&] { return page->submission()->successView()->isVisible(); }));

    QTest::keyClick(page->goHomeButton(), Qt::Key_Escape);
    auto* leave = app.presented<QAbstractButton>(QStringLiteral("leave"));
    ASSERT_NE(leave, nullptr) << "leaving asks first";
    // The path must stay the same while the question is open; it changes after the leave button is
    // pressed.
    EXPECT_EQ(path(), u"/scholarship-subscribe");
    QTest::mouseClick(leave, Qt::LeftButton);
    ASSERT_TRUE(app.waitFor([&] { return path() == u"/home"; }));
    // The question itself must be gone too, not just the wizard beneath it.
    EXPECT_TRUE(app.nothingPresented());
}

// Pushes the wizard's route directly instead of going through the tab, then leaves by the button.
// Unlike Escape on this step, the button leads home without a question to answer first.
TEST_F(ScholarshipWizardInTheApp, GoToHomeGoesHome)
{
    ASSERT_TRUE(app.signIn());
    app.router().push(QStringLiteral("/scholarship-subscribe"));
    auto* page = app.shownPage<ScholarshipSubscribePage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(app.waitFor([&] { return !page->countries().empty(); }));
    ASSERT_TRUE(test::answerUpToCountries(*page));
    ASSERT_TRUE(app.waitFor([&] { return page->countryPreference()->isReady(); }));
    QTest::mouseClick(test::countryChoice(*page, "Kenya"), Qt::LeftButton);
    ASSERT_TRUE(pressContinue(*page));
    // The button becomes visible once the subscription has succeeded, so waiting for it also waits
    // for the server's reply.
    ASSERT_TRUE(app.waitFor([&] { return page->goHomeButton()->isVisible(); }));
    QTest::mouseClick(page->goHomeButton(), Qt::LeftButton);
    ASSERT_TRUE(app.waitFor([&] { return path() == u"/home"; }));
}

} // namespace
} // namespace velmora
