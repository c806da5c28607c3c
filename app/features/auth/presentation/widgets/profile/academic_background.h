#pragma once

#include "core/common/entity/academic_program.h"
#include "core/common/entity/country.h"
#include "features/auth/presentation/pages/profile_form.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace velmora {

class SelectorBox;
class StepHeading;
class VLabel;
class VLoader;

// What the wizard hands its academic step at every change of its form.
struct AcademicBackgroundValues {
    std::optional<qint64> programId;
    std::optional<QString> academicLevel;
    std::optional<QString> countryCode;
    // Any researcher type but a student's, none included: country only.
    bool isProfessional = true;
    // The program list is on its way: the field of study waits.
    bool isLoading = false;
};

using ProfileChanged = std::function<void(ProfileField field, const ProfileValue& value)>;

// The academic step of the profile wizard, and alone the academic part of edit profile. It holds no
// answer of its own: it shows the wizard's values and reports each choice, made in a sheet, through
// `onChanged`. Everyone picks a country; a student also picks a field of study and a level.
class AcademicBackground : public QWidget {
    Q_OBJECT
public:
    // The share of the window's height each sheet takes.
    static constexpr qreal kListSheetHeight = 0.85;
    static constexpr qreal kLevelSheetHeight = 0.4;

    explicit AcademicBackground(ProfileChanged onChanged, QWidget* parent = nullptr);

    void setValues(const AcademicBackgroundValues& values);
    // A new list: the program stored in the record shows as chosen once it arrives, and a country
    // the list knows is confirmed to the wizard.
    void setPrograms(std::vector<AcademicProgram> programs);
    void setCountries(std::vector<Country> countries);

    // The program shown as chosen: set by the record's program once the list has it, or by a choice.
    const std::optional<AcademicProgram>& selectedProgram() const { return selectedProgram_; }

    void openCountrySheet();
    void openProgramSheet();
    void openLevelSheet();

    StepHeading* heading() const { return heading_; }
    SelectorBox* countryBox() const { return countryBox_; }
    SelectorBox* programBox() const { return programBox_; }
    SelectorBox* levelBox() const { return levelBox_; }
    VLoader* programsLoader() const { return programsLoader_; }
    QWidget* professionalNotice() const { return professionalNotice_; }
    QWidget* noFieldsNotice() const { return noFieldsNotice_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void trySetDefaults();
    void redraw();
    QWidget* section(VLabel* label, QWidget* box, QWidget* labelExtra = nullptr);

    ProfileChanged onChanged_;
    AcademicBackgroundValues values_;
    std::vector<AcademicProgram> programs_;
    std::vector<Country> countries_;
    std::optional<AcademicProgram> selectedProgram_;

    StepHeading* heading_;
    VLabel* countryLabel_;
    SelectorBox* countryBox_;
    QWidget* studentPart_;
    VLabel* programLabel_;
    VLoader* programsLoader_;
    SelectorBox* programBox_;
    QWidget* noFieldsNotice_;
    VLabel* noFieldsText_;
    VLabel* levelLabel_;
    SelectorBox* levelBox_;
    QWidget* professionalNotice_;
    VLabel* professionalText_;
};

} // namespace velmora
