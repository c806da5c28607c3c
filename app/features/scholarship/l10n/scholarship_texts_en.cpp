// The English texts of the scholarship feature: the scholarships tab.

#include "features/scholarship/l10n/scholarship_texts.h"

#include <type_traits>

namespace velmora {

namespace {

class ScholarshipTextsEn final : public ScholarshipTexts {
public:
    ScholarshipTextsEn() : ScholarshipTexts(QStringLiteral("en")) {}

    // Scholarships tab, the invitation to subscribe.
    QString scholarshipInviteTitle() const override { return QStringLiteral("Unlock Life-Changing Scholarships"); }
    QString scholarshipInviteText() const override
    {
        return QStringLiteral("Don't miss out on exclusive opportunities tailored just for you. Let us match you with "
                              "scholarships that fit your goals, remind you of deadlines, and support you every step "
                              "of the way.");
    }
    QString scholarshipFeatureHandpicked() const override
    {
        return QStringLiteral("Handpicked scholarships for your profile");
    }
    QString scholarshipFeatureReminders() const override
    {
        return QStringLiteral("Never miss a deadline with smart reminders");
    }
    QString scholarshipFeatureGuidance() const override { return QStringLiteral("Expert guidance for your applications"); }
    QString scholarshipGetStarted() const override { return QStringLiteral("Get Started Now"); }
    // Scholarships tab, once subscribed.
    QString scholarshipNoneTitle() const override { return QStringLiteral("No Scholarships Available"); }
    QString scholarshipNoneText() const override
    {
        return QStringLiteral("We're actively searching for opportunities that match your profile. Check back soon!");
    }
};

static_assert(!std::is_abstract_v<ScholarshipTextsEn>, "the English table misses an entry of ScholarshipTexts");

} // namespace

std::unique_ptr<const ScholarshipTexts> englishScholarshipTexts()
{
    return std::make_unique<ScholarshipTextsEn>();
}

} // namespace velmora
