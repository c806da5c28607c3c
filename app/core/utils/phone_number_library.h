#pragma once

#include "core/utils/phone_numbers.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmora::helpers {

// What the phone number library (phone/, beside the application library in data/) gives: the
// numbering plans load only when a phone field first needs them, with the protocol buffers
// runtime they are read by, instead of with the application.
struct PhoneNumberLibrary {
    std::vector<PhoneCountry> (*countries)();
    std::optional<SplitPhoneNumber> (*split)(const QString& stored);
    bool (*isValid)(const QString& nationalNumber, const QString& regionCode);
    std::optional<QString> (*toE164)(const QString& nationalNumber, const QString& regionCode);
};

// The library's file name without its suffix, and the function that hands out its table.
inline constexpr auto kPhoneNumberLibraryName = "phone_numbers";
inline constexpr auto kPhoneNumberLibrarySymbol = "velmora_phone_number_library";
using PhoneNumberLibraryEntry = const PhoneNumberLibrary* (*)();

} // namespace velmora::helpers
