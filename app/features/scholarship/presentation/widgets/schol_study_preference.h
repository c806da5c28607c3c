#pragma once

#include "features/scholarship/presentation/pages/scholarship_wizard_form.h"

#include <QWidget>

namespace velmora {

class VTextFormField;

// The second step: the field the person is passionate about, in a notes field six lines high; every
// change is stored.
class ScholStudyPreference final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLines = 6;

    explicit ScholStudyPreference(ScholarshipFieldChanged onChanged, QWidget* parent = nullptr);

    // Shows the stored notes, as when the step comes into view.
    void showNotes(const QString& notes);
    VTextFormField* notesField() const { return notes_; }

private:
    VTextFormField* notes_;
};

} // namespace velmora
