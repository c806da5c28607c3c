#pragma once

#include "features/scholarship/presentation/pages/scholarship_wizard_form.h"

#include <QWidget>

#include <optional>

namespace velmora {

class RadioChoices;
class VTextFormField;

// The first step: the GPA and whether an English proficiency test was taken, and which. The GPA
// field keeps a number of at most four characters and shows the GPA rule's message from the first
// edit on; a text that reads as no number (a lone point) is not stored. NO stores "None"; YES shows
// the four tests and takes back a stored "None", so the step waits for a test to be chosen.
class ScholAcademicInfo final : public QWidget {
    Q_OBJECT
public:
    static const QString kNone;

    explicit ScholAcademicInfo(ScholarshipFieldChanged onChanged, QWidget* parent = nullptr);

    // Shows the stored answers, as when the step comes into view.
    void showValues(const std::optional<QString>& gpa, const std::optional<QString>& englishProficiency);

    VTextFormField* gpaField() const { return gpa_; }
    // YES and NO.
    RadioChoices* answer() const { return answer_; }
    // IELTS, TOEFL, PTE and Other, shown under YES.
    RadioChoices* tests() const { return tests_; }
    QWidget* testsBox() const { return testsBox_; }

private:
    void gpaEdited(const QString& text);
    void answerChosen(const QString& value);
    void storeEnglish(const std::optional<QString>& value);

    ScholarshipFieldChanged onChanged_;
    std::optional<QString> english_;
    bool gpaEdited_ = false;
    VTextFormField* gpa_;
    RadioChoices* answer_;
    RadioChoices* tests_;
    QWidget* testsBox_;
};

} // namespace velmora
