#pragma once

// The texts of the projects: the timeline's durations. Adding a text: l10n/app_localizations.h.

#include "l10n/text_table.h"

#include <QString>

#include <memory>

namespace velmora {

class ProjectTexts : public TextTable {
public:
    // Project timeline durations: the non-zero parts of a span in months, weeks and days.
    virtual QString projectTimelineDurationDays(int days) const = 0;
    virtual QString projectTimelineDurationWeeks(int weeks) const = 0;
    virtual QString projectTimelineDurationWeeksDays(int weeks, int days) const = 0;
    virtual QString projectTimelineDurationMonths(int months) const = 0;
    virtual QString projectTimelineDurationMonthsDays(int months, int days) const = 0;
    virtual QString projectTimelineDurationMonthsWeeks(int months, int weeks) const = 0;
    virtual QString projectTimelineDurationMonthsWeeksDays(int months, int weeks, int days) const = 0;

protected:
    using TextTable::TextTable;
};

// The table in each language (project_texts_en.cpp, project_texts_fr.cpp).
std::unique_ptr<const ProjectTexts> englishProjectTexts();
std::unique_ptr<const ProjectTexts> frenchProjectTexts();

} // namespace velmora
