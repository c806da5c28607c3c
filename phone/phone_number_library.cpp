// The phone numbers of the phone field, read with libphonenumber: its own library, loaded on first use.

#include "core/utils/phone_number_library.h"

#include <QLocale>

#include <phonenumbers/phonenumberutil.h>

#include <algorithm>
#include <set>
#include <string>

namespace velmora::helpers {

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

// GetInstance returns the library's one shared object, so it is never deleted here.
const PhoneNumberUtil& util()
{
    return *PhoneNumberUtil::GetInstance();
}

// The English name of a region; the code itself for the few regions the locale data does not name.
QString englishName(const QString& code)
{
    const QLocale::Territory territory = QLocale::codeToTerritory(code);
    return territory == QLocale::AnyTerritory ? code : QLocale::territoryToString(territory);
}

// Builds the list from the regions the library supports, each once because they are collected in a
// set, then orders it by English name instead of by code.
std::vector<PhoneCountry> countries()
{
    std::set<std::string> regions;
    util().GetSupportedRegions(&regions);
    std::vector<PhoneCountry> countries;
    countries.reserve(regions.size());
    for (const std::string& region : regions) {
        const QString code = QString::fromStdString(region);
        countries.push_back({code, util().GetCountryCodeForRegion(region), englishName(code)});
    }
    // Locale-aware comparison keeps names with accented initials near their plain letters;
    // comparing raw character codes would put them after Z.
    std::sort(countries.begin(), countries.end(), [](const PhoneCountry& a, const PhoneCountry& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return countries;
}

// Reads the text as a number without judging whether it is valid. The region is upper-cased
// because the library knows regions as "FR", not "fr".
std::optional<PhoneNumber> parse(const QString& text, const QString& regionCode)
{
    PhoneNumber number;
    if (util().Parse(text.toStdString(), regionCode.toUpper().toStdString(), &number) != PhoneNumberUtil::NO_PARSING_ERROR) {
        return std::nullopt;
    }
    return number;
}

// Parsed and valid for the region; none otherwise.
std::optional<PhoneNumber> validNumber(const QString& nationalNumber, const QString& regionCode)
{
    if (nationalNumber.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const auto number = parse(nationalNumber, regionCode);
    // Parsing alone is not enough: a number typed with its own dialling code overrides the region,
    // so "+33 6 12 34 56 78" parses under "US" and is refused only here.
    if (!number || !util().IsValidNumberForRegion(*number, regionCode.toUpper().toStdString())) {
        return std::nullopt;
    }
    return number;
}

// Takes a stored international number apart for the phone field: "+33612345678" becomes region
// "FR" and national number "612345678".
std::optional<SplitPhoneNumber> split(const QString& stored)
{
    // "ZZ": no default region, so only a number that carries its own dialling code parses.
    const auto number = parse(stored, QStringLiteral("ZZ"));
    if (!number) {
        return std::nullopt;
    }
    std::string region;
    util().GetRegionCodeForNumber(*number, &region);
    // The library answers "ZZ" for an unknown region and "001" for numbers tied to no country,
    // such as +800 ones; neither can be shown as a country.
    if (region.empty() || region == "ZZ" || region == "001") {
        return std::nullopt;
    }
    std::string national;
    // This form keeps leading zeros that belong to the number itself, as Italian ones do.
    util().GetNationalSignificantNumber(*number, &national);
    return SplitPhoneNumber{QString::fromStdString(region), QString::fromStdString(national)};
}

bool isValid(const QString& nationalNumber, const QString& regionCode)
{
    return validNumber(nationalNumber, regionCode).has_value();
}

// Uses the same check as isValid, so a number accepted there also formats here: "06 12 34 56 78"
// with "fr" gives "+33612345678", which split takes apart again.
std::optional<QString> toE164(const QString& nationalNumber, const QString& regionCode)
{
    const auto number = validNumber(nationalNumber, regionCode);
    if (!number) {
        return std::nullopt;
    }
    std::string formatted;
    util().Format(*number, PhoneNumberUtil::E164, &formatted);
    return QString::fromStdString(formatted);
}

// The table has static storage, so a pointer to it holds for as long as this library stays loaded.
constexpr PhoneNumberLibrary kLibrary{.countries = countries, .split = split, .isValid = isValid, .toE164 = toE164};

} // namespace

} // namespace velmora::helpers

// C linkage keeps the symbol name unmangled, so a loader can find it by this exact name.
extern "C" Q_DECL_EXPORT const velmora::helpers::PhoneNumberLibrary* velmora_phone_number_library()
{
    return &velmora::helpers::kLibrary;
}
