/*
 * Builds a form with two text fields, a name and a description, inside a setup frame. The
 * constructor does all the work: it makes the fields with their initial texts and validators,
 * places them, and ties heading and labels to the current language. Afterwards the fields hold the
 * typed text themselves, and each change goes out through the callback under the field's key.
 */
#include "features/project/presentation/widgets/project_setup/p_general_info_setup.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/theme/tokens.h"
#include "core/utils/validators.h"
#include "features/project/l10n/project_texts.h"
#include "features/project/presentation/widgets/project_setup/setup_step_frame.h"

#include <QVBoxLayout>

namespace velmora {

namespace {

// Serves as both the minimum and the maximum, so the description field keeps one height.
constexpr int kObjectiveLines = 6;

helpers::FieldValidator atLeast(int minimum)
{
    // The minimum is captured by value because the validator runs long after this call has
    // returned.
    return [minimum](const AppLocalizations& texts, const std::optional<QString>& text) {
        return helpers::minLengthValidator(texts, text, minimum);
    };
}

std::function<void(const QString&)> reporting(const ProjectFieldChanged& onFieldChanged, const QString& key)
{
    // Callback and key are copied into the closure, since the references end with the constructor.
    // An empty callback is allowed and leaves typing unreported.
    return [onFieldChanged, key](const QString& text) {
        if (onFieldChanged) {
            onFieldChanged(key, text);
        }
    };
}

} // namespace

// The fields take form_ as their parent, so form_ must stay declared before them.
PGeneralInfoSetup::PGeneralInfoSetup(const std::optional<QString>& name, const std::optional<QString>& description,
                                     ProjectFieldChanged onFieldChanged, QWidget* parent)
    : QWidget(parent), frame_(new SetupStepFrame(this)), form_(new VForm),
      name_(new VTextFormField({.initialValue = name.value_or(QString()),
                                .onChanged = reporting(onFieldChanged, QStringLiteral("name")),
                                .validator = atLeast(kMinNameLength)},
                               form_)),
      description_(new VTextFormField({.initialValue = description.value_or(QString()),
                                       .onChanged = reporting(onFieldChanged, QStringLiteral("description")),
                                       .validator = atLeast(kMinDescriptionLength),
                                       .maxLines = kObjectiveLines,
                                       .minLines = kObjectiveLines},
                                      form_))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
    auto* fields = new QVBoxLayout(form_);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(qRound(tokens::spaceLg));
    fields->addWidget(name_);
    fields->addWidget(description_);
    form_->setParent(frame_->widget());
    frame_->column()->addWidget(form_);
    frame_->column()->addStretch(1);
    // Labels are set here and not in the field options, so a language change replaces them without
    // touching the typed text.
    keepTranslated(this, [this](const AppLocalizations& texts) {
        frame_->setHeading(texts.project().projectGeneralInfoHeading(), texts.project().projectGeneralInfoHint());
        name_->setLabel(texts.project().projectTitleLabel());
        description_->setLabel(texts.project().projectGeneralObjectiveLabel());
    });
}

} // namespace velmora
