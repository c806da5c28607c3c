/*
 * Builds a heading and two prompted groups of radio rows, and keeps no copy of the answers outside
 * those groups. A pick leaves through onChanged together with the field it belongs to, and stored
 * answers come back in through showValues. The widgets are created without texts; the callback
 * given to keepTranslated fills in the heading, the prompts and the row labels.
 */
#include "features/scholarship/presentation/widgets/schol_details.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_label.h"
#include "features/scholarship/l10n/scholarship_texts.h"
#include "features/scholarship/presentation/widgets/radio_choices.h"
#include "features/scholarship/presentation/widgets/step_heading.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kGroupGap = 20;

} // namespace

ScholDetails::ScholDetails(ScholarshipFieldChanged onChanged, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const StepHeading heading = addStepHeading(column, this);
    column->addSpacing(kGroupGap);

    VLabel* levelPrompt = addPrompt(column, this);
    // These values are what gets stored, so they stay fixed whatever the language. Both groups
    // capture their own copy of onChanged, which is why it is not moved into the first.
    levels_ = new RadioChoices({QStringLiteral("undergraduate"), QStringLiteral("master"), QStringLiteral("ph.D")},
                               [onChanged](const QString& level) {
                                   onChanged(ScholarshipField::studyLevel, std::optional<QString>(level));
                               },
                               this);
    column->addWidget(levels_);
    column->addSpacing(kGroupGap);

    VLabel* typePrompt = addPrompt(column, this);
    types_ = new RadioChoices({QStringLiteral("fully-funded"), QStringLiteral("partially-funded"), QStringLiteral("all")},
                              [onChanged](const QString& type) {
                                  onChanged(ScholarshipField::scholarshipType, std::optional<QString>(type));
                              },
                              this);
    column->addWidget(types_);
    column->addStretch(1);

    // The heading and the prompts are locals, not members, so their pointers are captured by
    // value.
    keepTranslated(this, [this, heading, levelPrompt, typePrompt](const AppLocalizations& texts) {
        const ScholarshipTexts& t = texts.scholarship();
        heading.title->setText(t.scholarshipDetailsTitle());
        heading.text->setText(t.scholarshipDetailsText());
        levelPrompt->setText(t.scholarshipLevelPrompt());
        // Labels go by position and must keep the order of the values given to the constructor:
        // the third, the doctorate, stands for "ph.D".
        levels_->setLabels({t.scholarshipLevelUndergraduate(), t.scholarshipLevelMaster(), t.scholarshipLevelDoctorate()});
        typePrompt->setText(t.scholarshipTypePrompt());
        types_->setLabels({t.scholarshipTypeFull(), t.scholarshipTypePartial(), t.scholarshipTypeAll()});
    });
}

void ScholDetails::showValues(const std::optional<QString>& studyLevel, const std::optional<QString>& scholarshipType)
{
    levels_->setSelected(studyLevel);
    types_->setSelected(scholarshipType);
}

} // namespace velmora
