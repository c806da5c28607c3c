#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace velmora::helpers {

// A country a phone number can belong to: its two-letter region code ("CM"), its dialling code
// (237) and its English name ("Cameroon").
struct PhoneCountry {
    QString code;
    int dialCode = 0;
    QString name;

    friend bool operator==(const PhoneCountry&, const PhoneCountry&) = default;
};

// Where the phone field starts when the number says nothing else.
inline constexpr auto kDefaultPhoneRegion = "CM";

// Every region the phone number library knows, by English name.
const std::vector<PhoneCountry>& phoneCountries();

// The country of a region code (any case); none for a code the library does not know.
std::optional<PhoneCountry> phoneCountry(const QString& regionCode);

// A stored number as the phone field shows it: the country it belongs to and its national digits.
struct SplitPhoneNumber {
    QString regionCode;
    QString nationalNumber;

    friend bool operator==(const SplitPhoneNumber&, const SplitPhoneNumber&) = default;
};

// "+237 6 71 23 45 67" gives CM and "671234567". None when the text is not an international number
// the library can place in a country.
std::optional<SplitPhoneNumber> splitPhoneNumber(const QString& stored);

// Whether the digits typed are a valid number of the region.
bool isValidPhoneNumber(const QString& nationalNumber, const QString& regionCode);

// The number in E.164 ("+33612345678") when the digits are a valid number of the region, else none.
std::optional<QString> toE164(const QString& nationalNumber, const QString& regionCode);

} // namespace velmora::helpers
