#pragma once

// The texts of the scholarship feature: the scholarships tab and the subscription wizard. Adding a text: l10n/app_localizations.h.

#include "l10n/text_table.h"

#include <QString>

#include <memory>

namespace velmora {

class ScholarshipTexts : public TextTable {
public:
    // Scholarships tab, the invitation to subscribe.
    virtual QString scholarshipInviteTitle() const = 0;
    virtual QString scholarshipInviteText() const = 0;
    virtual QString scholarshipFeatureHandpicked() const = 0;
    virtual QString scholarshipFeatureReminders() const = 0;
    virtual QString scholarshipFeatureGuidance() const = 0;
    virtual QString scholarshipGetStarted() const = 0;
    // Scholarships tab, once subscribed.
    virtual QString scholarshipNoneTitle() const = 0;
    virtual QString scholarshipNoneText() const = 0;
    // The subscription wizard's frame and its submission.
    virtual QString scholarshipWizardTitle() const = 0;
    virtual QString scholarshipWizardSubtitle() const = 0;
    virtual QString scholarshipSubmitSubtitle() const = 0;
    virtual QString scholarshipSubmitSuccess() const = 0;
    virtual QString scholarshipGoHome() const = 0;
    // Step 0, the academic background.
    virtual QString scholarshipAcademicTitle() const = 0;
    virtual QString scholarshipAcademicText() const = 0;
    virtual QString scholarshipGpaPrompt() const = 0;
    virtual QString scholarshipGpaLabel() const = 0;
    virtual QString scholarshipGpaHint() const = 0;
    virtual QString scholarshipGpaEmpty() const = 0;
    virtual QString scholarshipGpaNotNumber() const = 0;
    virtual QString scholarshipGpaOutOfRange() const = 0;
    virtual QString scholarshipEnglishPrompt() const = 0;
    virtual QString scholarshipYes() const = 0;
    virtual QString scholarshipNo() const = 0;
    virtual QString scholarshipSpecify() const = 0;
    // Step 1, the field of interest.
    virtual QString scholarshipStudyTitle() const = 0;
    virtual QString scholarshipStudyText() const = 0;
    virtual QString scholarshipNotesLabel() const = 0;
    // Step 2, study level and scholarship type.
    virtual QString scholarshipDetailsTitle() const = 0;
    virtual QString scholarshipDetailsText() const = 0;
    virtual QString scholarshipLevelPrompt() const = 0;
    virtual QString scholarshipLevelUndergraduate() const = 0;
    virtual QString scholarshipLevelMaster() const = 0;
    virtual QString scholarshipLevelDoctorate() const = 0;
    virtual QString scholarshipTypePrompt() const = 0;
    virtual QString scholarshipTypeFull() const = 0;
    virtual QString scholarshipTypePartial() const = 0;
    virtual QString scholarshipTypeAll() const = 0;
    // Step 3, the countries.
    virtual QString scholarshipCountryTitle() const = 0;
    virtual QString scholarshipCountryText() const = 0;
    // "3 selected"
    virtual QString scholarshipCountriesSelected(int count) const = 0;
    // The accessible names of a selected country's remove button and of the count header.
    virtual QString scholarshipRemoveCountry(const QString& country) const = 0;
    virtual QString scholarshipShowSelected() const = 0;
    virtual QString scholarshipHideSelected() const = 0;

protected:
    using TextTable::TextTable;
};

// The table in each language (scholarship_texts_en.cpp, scholarship_texts_fr.cpp).
std::unique_ptr<const ScholarshipTexts> englishScholarshipTexts();
std::unique_ptr<const ScholarshipTexts> frenchScholarshipTexts();

} // namespace velmora
