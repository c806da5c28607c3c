#pragma once

class QVBoxLayout;
class QWidget;

namespace velmora {

class VLabel;

// The heading every step of the subscription opens with: the title at 20, 5 below it the line that
// says what the step asks. Both are added to `column`; the texts come from the step.
struct StepHeading {
    VLabel* title;
    VLabel* text;
};
StepHeading addStepHeading(QVBoxLayout* column, QWidget* parent);

// A bold line over a group of answers, added to `column` with 8 below it.
VLabel* addPrompt(QVBoxLayout* column, QWidget* parent);

} // namespace velmora
