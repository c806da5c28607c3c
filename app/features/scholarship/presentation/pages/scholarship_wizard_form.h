#pragma once

#include "features/scholarship/domain/scholarship_params.h"

#include <QString>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace velmora {

// The answers of the subscription wizard, one field each, and what each step needs of them.
enum class ScholarshipField { gpa, englishProficiency, notes, studyLevel, countryIds, scholarshipType };
// A text answer (none while unanswered) or the chosen country ids.
using ScholarshipValue = std::variant<std::optional<QString>, std::vector<qint64>>;
// How a step hands an answer to the wizard.
using ScholarshipFieldChanged = std::function<void(ScholarshipField, ScholarshipValue)>;

namespace scholarship_wizard {

inline constexpr int kTotalSteps = 5;
inline constexpr int kSubmitStep = 4;
inline constexpr int kGpaMaxLength = 4;
inline constexpr double kGpaMax = 4.0;

// The form the wizard starts from: a first degree, fully funded, nothing else answered.
ScholarshipSubscriptionForm initialForm();
void setField(ScholarshipSubscriptionForm& form, ScholarshipField field, const ScholarshipValue& value);

// What the GPA field keeps of a typed text: a decimal comma read as a point, then the leading digits,
// one point and digits, at most four characters.
QString keptGpaInput(const QString& typed);
// Whether a text reads as a decimal number ("3.", ".5" and "3.8" do; "." does not).
bool readsAsNumber(const QString& text);

enum class GpaProblem { empty, notNumber, outOfRange };
// What keeps a GPA from being taken; none for a number from 0.0 to 4.0.
std::optional<GpaProblem> gpaProblem(const std::optional<QString>& gpa);

// Whether the answers let the step be left forward.
bool isStepValid(const ScholarshipSubscriptionForm& form, int step);

} // namespace scholarship_wizard
} // namespace velmora
