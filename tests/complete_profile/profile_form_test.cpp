/*
 * Checks the profile form on its own, without a window or server. Answers get into it one at a
 * time through set or all together through refill from a user record; isValid then judges a single
 * step, and toWire turns the form into the JSON that is sent. Much of what is checked turns on the
 * difference between an absent answer and an empty text, since the two pass validation
 * differently.
 */
#include "features/auth/presentation/pages/profile_form.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Gives refill a user with a fixed id, a name and the partner under test; the remaining fields
// keep their defaults.
User personWith(Partner partner, QString name = QStringLiteral("Awa Diallo"))
{
    User user;
    user.id = 12;
    user.name = std::move(name);
    user.partner = std::move(partner);
    return user;
}

TEST(ProfileForm, StartsEmptyWithTheDefaultCountry)
{
    const ProfileForm form;
    EXPECT_EQ(form.name, QString());
    // preferedName is optional, and an absent optional never equals a QString, so this line shows
    // that it starts as an empty text, unlike the four absent answers below.
    EXPECT_EQ(form.preferedName, QString());
    EXPECT_FALSE(form.researcherType);
    EXPECT_FALSE(form.programId);
    EXPECT_FALSE(form.deviceToken);
    EXPECT_FALSE(form.academicLevel);
    EXPECT_EQ(form.countryCode, QStringLiteral("CM"));
}

TEST(ProfileForm, EachStepAllowsContinueOnlyWithItsAnswers)
{
    // One row: the answers to put into a new form, the step to judge and the verdict expected.
    struct Case {
        const char* name;
        std::function<void(ProfileForm&)> answers;
        int step;
        bool valid;
    };
    // Returns a setter that captures field and value by copy, so it can be stored in the table and
    // run later on that row's form.
    const auto set = [](ProfileField field, ProfileValue value) {
        return [field, value](ProfileForm& form) { form.set(field, value); };
    };
    // Runs two setters in order on the same form. Calls nest for more answers, as in the row with
    // an empty level, which sets type, program and level.
    const auto both = [](auto first, auto second) {
        return [first, second](ProfileForm& form) {
            first(form);
            second(form);
        };
    };
    const auto student = set(ProfileField::researcherType, QStringLiteral("student"));
    // A step is judged by its own answers: the professional row passes step 2 with no names given,
    // on the default country alone. Presence is what counts for type and level, so "other" and an
    // empty level pass while an absent level fails. The names need at least one character,
    // untrimmed: a single space passes, the initial empty preferred name does not.
    const std::vector<Case> cases = {
        {"empty names", [](ProfileForm&) {}, 0, false},
        {"a full name only", set(ProfileField::name, QStringLiteral("Awa Diallo")), 0, false},
        {"one space each counts", both(set(ProfileField::name, QStringLiteral(" ")), set(ProfileField::preferedName, QStringLiteral(" "))), 0, true},
        {"no preferred name at all", both(set(ProfileField::name, QStringLiteral("Awa")), set(ProfileField::preferedName, ProfileValue())), 0, false},
        {"no researcher type", [](ProfileForm&) {}, 1, false},
        {"a type not offered", set(ProfileField::researcherType, QStringLiteral("other")), 1, true},
        {"professional with the default country", set(ProfileField::researcherType, QStringLiteral("academic_professional")), 2, true},
        {"no country", set(ProfileField::countryCode, ProfileValue()), 2, false},
        {"student without program", both(student, set(ProfileField::academicLevel, QStringLiteral("phd"))), 2, false},
        {"student without level", both(student, set(ProfileField::programId, qint64(4))), 2, false},
        {"student with an empty level", both(both(student, set(ProfileField::programId, qint64(4))), set(ProfileField::academicLevel, QString())), 2, true},
        {"the finish step", [](ProfileForm&) {}, 3, true},
        {"past the finish step", [](ProfileForm&) {}, 5, true},
    };
    for (const Case& c : cases) {
        // A new form for each row keeps one row's answers from making the next one valid.
        ProfileForm form;
        c.answers(form);
        EXPECT_EQ(form.isValid(c.step), c.valid) << c.name;
    }
}

TEST(ProfileForm, ARefillTakesEveryAnswerFromTheRecordButTheDeviceToken)
{
    ProfileForm form;
    // These two start values separate the outcomes: the token must survive the refill, while
    // "student" must give way to the record's type.
    form.set(ProfileField::deviceToken, Secret(QStringLiteral("token-1")));
    form.set(ProfileField::researcherType, QStringLiteral("student"));
    form.refill(personWith({.preferedName = QStringLiteral("Awa"),
                            .researcherType = QStringLiteral("academic_professional"),
                            .program = AcademicProgram{.id = 9, .name = QStringLiteral("MBA"), .slug = QStringLiteral("mba")},
                            .academicLevel = QString(),
                            .countryCode = QStringLiteral("SN")}));
    EXPECT_EQ(form.name, QStringLiteral("Awa Diallo"));
    EXPECT_EQ(form.preferedName, QStringLiteral("Awa"));
    EXPECT_EQ(form.researcherType, QStringLiteral("academic_professional"));
    // The form keeps just the program's id, 9 here, and not its name or slug.
    EXPECT_EQ(form.programId, 9);
    EXPECT_EQ(form.academicLevel, QString()) << "the record's empty level is kept as an empty text";
    EXPECT_EQ(form.countryCode, QStringLiteral("SN"));
    EXPECT_EQ(form.deviceToken, Secret(QStringLiteral("token-1")));

    // A second refill from an empty partner shows that answers are replaced, not merged: the type
    // and program 9 from the first record are cleared.
    form.refill(personWith({}));
    EXPECT_FALSE(form.preferedName);
    EXPECT_FALSE(form.researcherType);
    EXPECT_FALSE(form.programId);
    EXPECT_EQ(form.countryCode, QStringLiteral("CM")) << "a record without a country gives the default";
}

TEST(ProfileForm, TheUpdateSendsTheSevenAnswersUnderTheServersNames)
{
    ProfileForm form;
    // This record has no country, so the "CM" expected in the JSON below comes from the form's
    // default.
    form.refill(personWith({.preferedName = QStringLiteral("Awa"), .academicLevel = QStringLiteral("masters")}));
    form.set(ProfileField::researcherType, QStringLiteral("student"));
    form.set(ProfileField::programId, qint64(3));
    form.set(ProfileField::deviceToken, Secret(QStringLiteral("fcm-77")));
    const Json wire = form.toWire();
    EXPECT_EQ(wire, Json::parse(R"({"name": "Awa Diallo", "prefered_name": "Awa", "researcher_type": "student",
                                    "program_id": 3, "device_token": "fcm-77", "country_code": "CM",
                                    "academic_level": "masters"})"));
    // The order of the keys is checked too. It is not alphabetical, so it depends on toWire's
    // insertion order and on Json preserving it.
    std::vector<std::string> keys;
    for (const auto& [key, value] : wire.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "prefered_name", "researcher_type", "program_id", "device_token",
                                              "country_code", "academic_level"}));

    // Absent answers are sent as null, not as empty texts.
    const Json empty = ProfileForm().toWire();
    EXPECT_TRUE(empty["researcher_type"].is_null());
    EXPECT_TRUE(empty["program_id"].is_null());
    EXPECT_TRUE(empty["device_token"].is_null());
    EXPECT_TRUE(empty["academic_level"].is_null());
}

TEST(ProfileForm, AValueOfTheWrongKindStoresNone)
{
    ProfileForm form;
    // The text "3" is not converted to the number 3.
    form.set(ProfileField::programId, QStringLiteral("3"));
    EXPECT_FALSE(form.programId);
    // A mismatched value clears what was there: the default "CM" is lost, not kept.
    form.set(ProfileField::countryCode, qint64(237));
    EXPECT_FALSE(form.countryCode);
    // name has no absent state, so storing none leaves it as an empty text.
    form.set(ProfileField::name, ProfileValue());
    EXPECT_EQ(form.name, QString());
}

} // namespace
} // namespace velmora
