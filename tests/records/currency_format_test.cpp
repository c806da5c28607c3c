/*
 * Checks how an amount of money is turned into text. Each case gives a currency as JSON, which is
 * read by the model first, so the defaults for missing keys are tested along with the formatting.
 * The result is compared with the exact text expected.
 */
#include "core/common/entity/currency.h"
#include "core/common/models/currency_model.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct FormatCase {
    const char* name;
    Json currency;
    double amount;
    bool numberOnly;
    const char* shown;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// FormatCase; a failure then shows the case's name.
void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.name;
}

class CurrencyFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CurrencyFormat, WritesTheAmountAsTheCurrencySays)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(CurrencyModel::fromJson(c.currency).format(c.amount, c.numberOnly), QString::fromUtf8(c.shown));
}

// The second entry of digits sets the decimals: [69, 0] turns 1234.6 into 1,235, and "two" reads
// as 0, so 3.6 gives 4. A list of one entry falls back to two decimals.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyFormat,
    ::testing::Values(
        FormatCase{"no digits gives two decimals", Json{{"symbol", "$"}}, 1234.5, false, "$ 1,234.50"},
        FormatCase{"zero decimals round", Json{{"symbol", "$"}, {"digits", {69, 0}}}, 1234.6, false, "$ 1,235"},
        FormatCase{"grouping of millions", Json{{"symbol", "$"}}, 1234567.891, false, "$ 1,234,567.89"},
        FormatCase{"three decimals", Json{{"symbol", "KD"}, {"digits", {69, 3}}}, 2.5, false, "KD 2.500"},
        FormatCase{"negative before", Json{{"symbol", "$"}}, -1234.5, false, "$ -1,234.50"},
        FormatCase{"negative after", Json{{"symbol", "FCFA"}, {"position", "after"}}, -1234.5, false,
                   "-1,234.50 FCFA"},
        FormatCase{"after", Json{{"symbol", "€"}, {"position", "after"}}, 15.0, false, "15.00 €"},
        FormatCase{"unknown position places the symbol before", Json{{"symbol", "€"}, {"position", "left"}}, 15.0,
                   false, "€ 15.00"},
        FormatCase{"number only", Json{{"symbol", "€"}, {"position", "after"}}, 15.0, true, "15.00"},
        FormatCase{"digits as decimal texts", Json{{"symbol", "$"}, {"digits", {"69", "1"}}}, 3.14, false, "$ 3.1"},
        FormatCase{"digits that are no number read as 0", Json{{"symbol", "$"}, {"digits", {"69", "two"}}}, 3.6,
                   false, "$ 4"},
        FormatCase{"real digits lose their fraction", Json{{"symbol", "$"}, {"digits", {69, 2.9}}}, 3.14159, false,
                   "$ 3.14"},
        FormatCase{"single-entry digits give two decimals", Json{{"symbol", "$"}, {"digits", {0}}}, 3.14159, false,
                   "$ 3.14"},
        FormatCase{"a negative amount that rounds to zero has no sign", Json{{"symbol", "$"}}, -0.001, false,
                   "$ 0.00"},
        FormatCase{"absurd precision is capped", Json{{"symbol", "$"}, {"digits", {0, 1000000000}}}, 1.5, true,
                   "1.500000000000000"},
        FormatCase{"negative precision gives no decimals", Json{{"symbol", "$"}, {"digits", {0, -3}}}, 1.5, true,
                   "2"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            // GoogleTest allows only letters, digits and underscores in a test name. The cast is
            // needed because std::isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

} // namespace
} // namespace velmora
