/*
 * Drives the subscription wizard with the mouse and key events a person would cause, and waits
 * after each move until the page has come to rest. Moving on goes through pressContinue, which
 * relies on settledOn, so the next answers go to a step that has stopped sliding. The helpers hold
 * no state: the current step is read from the page each time.
 */
#include "scholarship_wizard.h"

#include "core/common/layout/progress_layout_frame.h"
#include "core/common/layout/v_progress_layout.h"
#include "core/common/widgets/sliding_pager.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/common/widgets/v_text_form_field.h"
#include "features/scholarship/presentation/widgets/radio_choices.h"
#include "features/scholarship/presentation/widgets/schol_academic_info.h"
#include "features/scholarship/presentation/widgets/schol_country_preference.h"
#include "features/scholarship/presentation/widgets/schol_details.h"
#include "features/scholarship/presentation/widgets/schol_study_preference.h"

#include "async.h"

#include <QTest>

namespace velmora::test {

// The pager and the page each keep a step number, and both must agree with the slide over; a
// matching number alone could be seen while the pages still move.
bool settledOn(ScholarshipSubscribePage& page, int step)
{
    return waitUntil([&page, step] {
        return !page.pager()->isSliding() && page.pager()->currentIndex() == step && page.currentStep() == step;
    });
}

VElevatedButton* continueButton(ScholarshipSubscribePage& page)
{
    ProgressLayoutFrame* frame = page.progressLayout()->frame();
    return frame ? frame->continueButton() : nullptr;
}

VElevatedButton* backButton(ScholarshipSubscribePage& page)
{
    ProgressLayoutFrame* frame = page.progressLayout()->frame();
    return frame ? frame->backButton() : nullptr;
}

bool pressContinue(ScholarshipSubscribePage& page)
{
    // Read before the click, because the click may change the current step: from step 0 the wait
    // is for step 1.
    const int next = page.currentStep() + 1;
    VElevatedButton* button = continueButton(page);
    // A step without valid answers fails here at once, without a click and without waiting for the
    // time limit.
    if (!button || !button->isEnabled()) {
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return settledOn(page, next);
}

void answerAcademicInfo(ScholarshipSubscribePage& page, const QString& gpa)
{
    ScholAcademicInfo* step = page.academicInfo();
    QWidget* editor = step->gpaField()->editor();
    editor->setFocus(Qt::TabFocusReason);
    // Select all and delete first, so the typed GPA replaces what the field held and is not added
    // to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, gpa);
    QTest::mouseClick(step->answer()->row(0), Qt::LeftButton);
    QTest::mouseClick(step->tests()->row(0), Qt::LeftButton);
}

VTapArea* countryChoice(ScholarshipSubscribePage& page, const QString& name)
{
    for (VTapArea* chip : page.countryPreference()->choiceChips()) {
        if (chip->accessibleName() == name) {
            return chip;
        }
    }
    return nullptr;
}

// Continue is pressed three times, so a wizard on step 0 ends resting on step 3. It must start on
// the first step, as the answers are given in that order.
bool answerUpToCountries(ScholarshipSubscribePage& page)
{
    answerAcademicInfo(page);
    if (!pressContinue(page)) {
        return false;
    }
    QWidget* notes = page.studyPreference()->notesField()->editor();
    notes->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(notes, QStringLiteral("Soil science and water management"));
    if (!pressContinue(page)) {
        return false;
    }
    // Rows count from zero, so this is the second study level.
    QTest::mouseClick(page.details()->studyLevels()->row(1), Qt::LeftButton);
    if (!pressContinue(page)) {
        return false;
    }
    return true;
}

} // namespace velmora::test
