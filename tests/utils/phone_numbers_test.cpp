/*
 * Checks the phone number helpers in both directions: a stored international number is split into
 * its region and national digits, and typed digits with a chosen region become an E.164 number.
 * Both rest on region codes, which are looked up in the country list tested first. Input that fits
 * no region or number gives an empty optional.
 */
#include "core/utils/phone_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmora::helpers {
namespace {

TEST(PhoneNumbers, ACountryListHasTheRegionsWithTheirDiallingCodesAndEnglishNames)
{
    const auto& countries = phoneCountries();
    ASSERT_GT(countries.size(), 200u);
    EXPECT_EQ(phoneCountry("CM"), (PhoneCountry{"CM", 237, "Cameroon"}));
    // The region code is found in lower case too, and the entry returned carries it in upper case.
    EXPECT_EQ(phoneCountry("fr"), (PhoneCountry{"FR", 33, "France"}));
    EXPECT_EQ(phoneCountry("GB"), (PhoneCountry{"GB", 44, "United Kingdom"}));
    EXPECT_FALSE(phoneCountry("ZZ").has_value());
    EXPECT_FALSE(phoneCountry("").has_value());
    // The order is by name as the locale collates it, not by region code or dialling code.
    EXPECT_TRUE(std::is_sorted(countries.begin(), countries.end(), [](const PhoneCountry& a, const PhoneCountry& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    }));
}

TEST(PhoneNumbers, AStoredNumberIsSplitIntoItsCountryAndNationalDigits)
{
    struct Case {
        QString stored;
        std::optional<SplitPhoneNumber> split;
    };
    // In "+33 6 12 34 56 78" the spaces are dropped, 33 selects FR, and the remaining nine digits
    // are the national part.
    const std::vector<Case> cases = {
        {"+237 6 71 23 45 67", SplitPhoneNumber{"CM", "671234567"}},
        {"+33 6 12 34 56 78", SplitPhoneNumber{"FR", "612345678"}},
        {"+447400123456", SplitPhoneNumber{"GB", "7400123456"}},
        // Without its dialling code a number belongs to no country on its own.
        {"671234567", std::nullopt},
        {"not a number", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(splitPhoneNumber(item.stored), item.split) << item.stored.toStdString();
    }
}

TEST(PhoneNumbers, TypedDigitsAreCheckedAgainstTheChosenCountryAndGoOutInE164)
{
    struct Case {
        QString typed;
        QString region;
        std::optional<QString> e164;
    };
    // For FR the leading 0 of "06 12 34 56 78" is the national prefix and is dropped, giving the
    // same result as "612345678". Those same nine digits are refused for CM, so the chosen region
    // decides, not the length alone.
    const std::vector<Case> cases = {
        {"671234567", "CM", "+237671234567"},
        {"6 71 23 45 67", "cm", "+237671234567"},
        {"612345678", "FR", "+33612345678"},
        {"06 12 34 56 78", "FR", "+33612345678"},
        {"7400 123456", "GB", "+447400123456"},
        // Too short, a number of another country, letters, nothing at all.
        {"6712", "CM", std::nullopt},
        {"612345678", "CM", std::nullopt},
        {"hello", "CM", std::nullopt},
        {"", "CM", std::nullopt},
        {"   ", "FR", std::nullopt},
        {"612345678", "", std::nullopt},
    };
    for (const Case& item : cases) {
        const std::string label = (item.typed + " / " + item.region).toStdString();
        EXPECT_EQ(toE164(item.typed, item.region), item.e164) << label;
        // Ties the two functions together: a number is valid exactly when toE164 gives a result
        // for the same input.
        EXPECT_EQ(isValidPhoneNumber(item.typed, item.region), item.e164.has_value()) << label;
    }
}

} // namespace
} // namespace velmora::helpers
