/*
 * Puts a heading above one notes field and passes each edit on through onChanged as the notes
 * field of the form. Stored notes come back through showNotes, and the texts around the field are
 * set in the callback given to keepTranslated.
 */
#include "features/scholarship/presentation/widgets/schol_study_preference.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_form_field.h"
#include "features/scholarship/l10n/scholarship_texts.h"
#include "features/scholarship/presentation/widgets/step_heading.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kGapAfterHeading = 10;

} // namespace

ScholStudyPreference::ScholStudyPreference(ScholarshipFieldChanged onChanged, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const StepHeading heading = addStepHeading(column, this);
    column->addSpacing(kGapAfterHeading);
    // The field is the only user of onChanged, so the callback is moved into it. A cleared field
    // sends an optional holding an empty text, not an empty optional. Equal minLines and maxLines
    // keep the height fixed.
    notes_ = new VTextFormField({.onChanged =
                                     [onChanged = std::move(onChanged)](const QString& text) {
                                         onChanged(ScholarshipField::notes, std::optional<QString>(text));
                                     },
                                 .maxLines = kLines,
                                 .minLines = kLines},
                                this);
    notes_->setObjectName(QStringLiteral("notes"));
    column->addWidget(notes_);
    column->addStretch(1);

    keepTranslated(this, [this, heading](const AppLocalizations& texts) {
        const ScholarshipTexts& t = texts.scholarship();
        heading.title->setText(t.scholarshipStudyTitle());
        heading.text->setText(t.scholarshipStudyText());
        notes_->setLabel(t.scholarshipNotesLabel());
    });
}

void ScholStudyPreference::showNotes(const QString& notes)
{
    // Notes equal to what the field already holds are not set again, which leaves the field as the
    // person left it.
    if (notes_->text() != notes) {
        notes_->setText(notes);
    }
}

} // namespace velmora
