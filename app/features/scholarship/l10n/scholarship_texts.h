#pragma once

// The texts of the scholarship feature: the scholarships tab. Adding a text: l10n/app_localizations.h.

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

protected:
    using TextTable::TextTable;
};

// The table in each language (scholarship_texts_en.cpp, scholarship_texts_fr.cpp).
std::unique_ptr<const ScholarshipTexts> englishScholarshipTexts();
std::unique_ptr<const ScholarshipTexts> frenchScholarshipTexts();

} // namespace velmora
