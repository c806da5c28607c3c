// The English texts of the scholarship feature: the scholarships tab and the subscription wizard.

#include "features/scholarship/l10n/scholarship_texts.h"

#include <type_traits>

namespace velmora {

namespace {

// Holds the fixed English wording for each entry of ScholarshipTexts, in the same groups as the
// interface, so that the two can be compared side by side. Only scholarshipCountriesSelected() and
// scholarshipRemoveCountry() build their text from an argument; the other methods return the same
// literal on each call. The class is local to this source, and code elsewhere gets it through
// englishScholarshipTexts() as a ScholarshipTexts.
class ScholarshipTextsEn final : public ScholarshipTexts {
public:
    // The argument reaches TextTable through the constructor that ScholarshipTexts inherits with
    // its using declaration.
    ScholarshipTextsEn() : ScholarshipTexts(QStringLiteral("en")) {}

    // Scholarships tab, the invitation to subscribe.
    QString scholarshipInviteTitle() const override { return QStringLiteral("Unlock Life-Changing Scholarships"); }
    QString scholarshipInviteText() const override
    {
        // The adjacent literals are joined into one string without anything between them, so each
        // piece but the last must end with its own space; without it "with" and "scholarships"
        // would run together.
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
    // The subscription wizard's frame and its submission.
    QString scholarshipWizardTitle() const override { return QStringLiteral("Scholarship Subscription"); }
    QString scholarshipWizardSubtitle() const override
    {
        return QStringLiteral("Provide the necessary details to subscribe for our scholarships");
    }
    QString scholarshipSubmitSubtitle() const override { return QStringLiteral("Setting up your scholarship preferences"); }
    QString scholarshipSubmitSuccess() const override
    {
        return QStringLiteral("Congratulations! You have successfully subscribed to our scholarship plan.");
    }
    QString scholarshipGoHome() const override { return QStringLiteral("Go to Home"); }
    // Step 0, the academic background.
    QString scholarshipAcademicTitle() const override { return QStringLiteral("Personal Academic Background"); }
    QString scholarshipAcademicText() const override
    {
        return QStringLiteral("Help us understand your current academic qualifications");
    }
    QString scholarshipGpaPrompt() const override { return QStringLiteral("Enter your GPA"); }
    QString scholarshipGpaLabel() const override { return QStringLiteral("GPA"); }
    // The range is written out here and again in scholarshipGpaOutOfRange(), and it matches the 0
    // to 4 noted for the form's gpa; a change of the limits has to reach all of these places.
    QString scholarshipGpaHint() const override { return QStringLiteral("e.g., 3.8 (0.0 - 4.0)"); }
    // This and the next two messages tell three kinds of bad input apart: nothing entered, a text
    // such as "abc" that is no number, and a number such as 4.5 that lies outside the range.
    QString scholarshipGpaEmpty() const override { return QStringLiteral("Please enter your GPA"); }
    QString scholarshipGpaNotNumber() const override { return QStringLiteral("Please enter a valid number"); }
    QString scholarshipGpaOutOfRange() const override { return QStringLiteral("GPA must be between 0.0 and 4.0"); }
    QString scholarshipEnglishPrompt() const override { return QStringLiteral("Have you taken an English Proficiency test?"); }
    QString scholarshipYes() const override { return QStringLiteral("YES"); }
    QString scholarshipNo() const override { return QStringLiteral("NO"); }
    QString scholarshipSpecify() const override { return QStringLiteral("Please specify"); }
    // Step 1, the field of interest.
    QString scholarshipStudyTitle() const override { return QStringLiteral("Study Preferences"); }
    QString scholarshipStudyText() const override { return QStringLiteral("Tell us about the field you are passionate about."); }
    QString scholarshipNotesLabel() const override { return QStringLiteral("Notes"); }
    // Step 2, study level and scholarship type.
    QString scholarshipDetailsTitle() const override { return QStringLiteral("Scholarship Details"); }
    QString scholarshipDetailsText() const override { return QStringLiteral("What type of scholarship are you looking for?"); }
    QString scholarshipLevelPrompt() const override { return QStringLiteral("Study Level"); }
    // The level names are wording for the reader, not the values of the form: studyLevel is noted
    // as "undergraduate", "master" or "ph.D", which differ from these labels in their capitals.
    // Sending a label in place of the value would change the answer.
    QString scholarshipLevelUndergraduate() const override { return QStringLiteral("Undergraduate"); }
    QString scholarshipLevelMaster() const override { return QStringLiteral("Master"); }
    QString scholarshipLevelDoctorate() const override { return QStringLiteral("Ph.D"); }
    QString scholarshipTypePrompt() const override { return QStringLiteral("Scholarship Types"); }
    // As with the levels, the three type labels differ from the form's "fully-funded",
    // "partially-funded" and "all" by their capital letter, so they can be reworded without
    // touching what the form holds.
    QString scholarshipTypeFull() const override { return QStringLiteral("Fully-funded"); }
    QString scholarshipTypePartial() const override { return QStringLiteral("Partially-funded"); }
    QString scholarshipTypeAll() const override { return QStringLiteral("All"); }
    // Step 3, the countries.
    QString scholarshipCountryTitle() const override { return QStringLiteral("Country Preferences"); }
    QString scholarshipCountryText() const override { return QStringLiteral("Where do you wish to study?"); }
    QString scholarshipCountriesSelected(int count) const override
    {
        // The wording does not depend on the number, so 1 gives "1 selected" and 0 gives "0
        // selected". QString::number() puts in no group separators: 1200 gives "1200 selected".
        return QString::number(count) + QStringLiteral(" selected");
    }
    // The name is appended as the caller passes it, so "France" gives "Remove France"; the space
    // at the end of the literal keeps the two words apart.
    QString scholarshipRemoveCountry(const QString& country) const override { return QStringLiteral("Remove ") + country; }
    QString scholarshipShowSelected() const override { return QStringLiteral("Show the selected countries"); }
    QString scholarshipHideSelected() const override { return QStringLiteral("Hide the selected countries"); }
};

// An entry added to the interface but not to this table leaves the class abstract, and the build
// stops here with a message that names the table. The override keyword alone would not catch this,
// as it checks only the methods that are present.
static_assert(!std::is_abstract_v<ScholarshipTextsEn>, "the English table misses an entry of ScholarshipTexts");

} // namespace

// The one way to this table from outside, since the class sits in an unnamed namespace. Each call
// makes a new table that belongs to the caller, and the pointer to const limits the caller to
// reading it.
std::unique_ptr<const ScholarshipTexts> englishScholarshipTexts()
{
    return std::make_unique<ScholarshipTextsEn>();
}

} // namespace velmora
