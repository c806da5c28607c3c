#pragma once

// The moves a person makes in the scholarship subscription wizard: one way for the screen tests and
// the gallery's shots to drive it.

#include "features/scholarship/presentation/pages/scholarship_subscribe_page.h"

namespace velmora {
class VElevatedButton;
class VTapArea;
}

namespace velmora::test {

// Waits until the pager rests on the step's page; false when it never did.
[[nodiscard]] bool settledOn(ScholarshipSubscribePage& page, int step);

// The frame's Continue button of the step shown; null on the submission step.
VElevatedButton* continueButton(ScholarshipSubscribePage& page);
VElevatedButton* backButton(ScholarshipSubscribePage& page);

// Clicks Continue and waits until the next step rests in view; false when it never did.
[[nodiscard]] bool pressContinue(ScholarshipSubscribePage& page);

// Answers the first step validly (a GPA of 3.8, an IELTS test), by keys and clicks.
void answerAcademicInfo(ScholarshipSubscribePage& page, const QString& gpa = QStringLiteral("3.8"));

// The country step's chip of the country named so, among those to choose; null when none is shown.
VTapArea* countryChoice(ScholarshipSubscribePage& page, const QString& name);

// Goes through the four steps with valid answers (notes, a master's, the countries named) and waits
// on the country step with its chips shown; false when a step did not move on.
[[nodiscard]] bool answerUpToCountries(ScholarshipSubscribePage& page);

} // namespace velmora::test
