#pragma once

#include "features/project/presentation/widgets/project_setup/project_field_changed.h"

#include <QWidget>

#include <optional>

namespace velmora {

class SetupStepFrame;
class VForm;
class VTextFormField;

// The wizard's general-information step, and the settings tab's editor of the summary: the title
// (at least 10 characters, growing with its text) and the general objective (at least 15, six lines).
// Both fields are made once with the given texts and keep what is typed while the step is off screen;
// each keystroke reports "name" or "description" with the field's text.
class PGeneralInfoSetup : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinNameLength = 10;
    static constexpr int kMinDescriptionLength = 15;

    PGeneralInfoSetup(const std::optional<QString>& name, const std::optional<QString>& description,
                      ProjectFieldChanged onFieldChanged, QWidget* parent = nullptr);

    VForm* form() const { return form_; }
    VTextFormField* nameField() const { return name_; }
    VTextFormField* descriptionField() const { return description_; }

private:
    SetupStepFrame* frame_;
    VForm* form_;
    VTextFormField* name_;
    VTextFormField* description_;
};

} // namespace velmora
