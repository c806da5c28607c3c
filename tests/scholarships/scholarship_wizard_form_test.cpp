// What the subscription wizard keeps of a typed GPA, the GPA rule, and what each step needs.

#include "features/scholarship/presentation/pages/scholarship_wizard_form.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace scholarship_wizard;

// The text is read from the left and kept up to the first character that does not fit, a second
// point included, with four characters at most. A comma turns into a point, so "3,8,1" gives
// "3.8", and "0.125" is cut to "0.12". A bad first character leaves nothing, even when a digit
// follows, as in "a3".
TEST(ScholarshipWizardForm, TheGpaFieldKeepsTheLeadingNumberOfFourCharacters)
{
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"3.8", "3.8"},   {"3.8.1", "3.8"}, {"12345", "1234"}, {"3,8", "3.8"}, {"3,8,1", "3.8"},
        {"a3", ""},       {"3a.5", "3"},    {".", "."},        {"", ""},       {" 3", ""},
        {"0.125", "0.12"}, {"3e2", "3"},    {"٣", ""},
    };
    // Both sides are decoded as UTF-8 because one case is a digit outside ASCII, which must be
    // dropped.
    for (const auto& c : cases) {
        EXPECT_EQ(keptGpaInput(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
    }
}

// Both ends of the range count as valid: "0" and "4" pass, "4.01" does not. A point with digits on
// one side is a number, a point alone is not.
TEST(ScholarshipWizardForm, TheGpaRule)
{
    const struct {
        std::optional<QString> gpa;
        std::optional<GpaProblem> problem;
    } cases[] = {
        {std::nullopt, GpaProblem::empty}, {"", GpaProblem::empty},         {".", GpaProblem::notNumber},
        {"0", std::nullopt},               {"4", std::nullopt},             {"4.0", std::nullopt},
        {"3.", std::nullopt},              {".5", std::nullopt},            {"4.01", GpaProblem::outOfRange},
        {"1234", GpaProblem::outOfRange},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gpaProblem(c.gpa), c.problem) << c.gpa.value_or("(none)").toStdString();
    }
}

// The checks build on one form, so their order matters. Steps 2 and 4 pass from the start, step 2
// because of the preset level and type.
TEST(ScholarshipWizardForm, WhatEachStepNeeds)
{
    ScholarshipSubscriptionForm form = initialForm();
    EXPECT_EQ(form.studyLevel, "undergraduate");
    EXPECT_EQ(form.scholarshipType, "fully-funded");
    EXPECT_FALSE(isStepValid(form, 0));
    EXPECT_FALSE(isStepValid(form, 1));
    EXPECT_TRUE(isStepValid(form, 2));
    EXPECT_FALSE(isStepValid(form, 3));
    EXPECT_TRUE(isStepValid(form, 4));

    setField(form, ScholarshipField::gpa, std::optional<QString>("3.2"));
    EXPECT_FALSE(isStepValid(form, 0)) << "no English answer";
    setField(form, ScholarshipField::englishProficiency, std::optional<QString>("None"));
    EXPECT_TRUE(isStepValid(form, 0));
    setField(form, ScholarshipField::notes, std::optional<QString>(" "));
    EXPECT_TRUE(isStepValid(form, 1));
    // An empty optional takes the preset level away, which shows that step 2 depends on it.
    setField(form, ScholarshipField::studyLevel, std::optional<QString>());
    EXPECT_FALSE(isStepValid(form, 2));
    setField(form, ScholarshipField::countryIds, std::vector<qint64>{7});
    EXPECT_TRUE(isStepValid(form, 3));
    EXPECT_EQ(form.countryIds, std::vector<qint64>({7}));
}

} // namespace
} // namespace velmora
