#pragma once

#include "features/scholarship/presentation/pages/scholarship_wizard_form.h"

#include <QWidget>

#include <optional>

namespace velmora {

class RadioChoices;

// The third step: the study level ("undergraduate", "master", "ph.D") and the scholarship type
// ("fully-funded", "partially-funded", "all") as two groups of radio rows; the labels follow the
// language, the values stored never do.
class ScholDetails final : public QWidget {
    Q_OBJECT
public:
    explicit ScholDetails(ScholarshipFieldChanged onChanged, QWidget* parent = nullptr);

    // Shows the stored answers, as when the step comes into view.
    void showValues(const std::optional<QString>& studyLevel, const std::optional<QString>& scholarshipType);

    RadioChoices* studyLevels() const { return levels_; }
    RadioChoices* scholarshipTypes() const { return types_; }

private:
    RadioChoices* levels_;
    RadioChoices* types_;
};

} // namespace velmora
