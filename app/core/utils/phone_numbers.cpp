#include "core/utils/phone_numbers.h"

#include "core/utils/phone_number_library.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

#include <dlfcn.h>

#include <algorithm>

namespace velmora::helpers {

namespace {

Q_LOGGING_CATEGORY(lcPhoneNumbers, "velmora.phone_numbers")

// Answers while the library cannot be loaded (an incomplete installation): no region is known and no
// number is valid, so a phone field refuses what it cannot check.
constexpr PhoneNumberLibrary kUnavailable{
    .countries = [] { return std::vector<PhoneCountry>(); },
    .split = [](const QString&) { return std::optional<SplitPhoneNumber>(); },
    .isValid = [](const QString&, const QString&) { return false; },
    .toE164 = [](const QString&, const QString&) { return std::optional<QString>(); },
};

// The folder this code was loaded from: the phone number library lies beside it.
QString ownFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&ownFolder), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

const PhoneNumberLibrary& loadLibrary()
{
    QLibrary library(QDir(ownFolder()).filePath(QString::fromLatin1(kPhoneNumberLibraryName)));
    const auto entry = reinterpret_cast<PhoneNumberLibraryEntry>(library.resolve(kPhoneNumberLibrarySymbol));
    if (!entry) {
        qCWarning(lcPhoneNumbers).noquote() << "The phone number library cannot be loaded:" << library.errorString();
        return kUnavailable;
    }
    return *entry();
}

// Loaded by the first caller, and kept.
const PhoneNumberLibrary& library()
{
    static const PhoneNumberLibrary& loaded = loadLibrary();
    return loaded;
}

} // namespace

const std::vector<PhoneCountry>& phoneCountries()
{
    static const std::vector<PhoneCountry> countries = library().countries();
    return countries;
}

std::optional<PhoneCountry> phoneCountry(const QString& regionCode)
{
    const QString code = regionCode.toUpper();
    const auto& countries = phoneCountries();
    const auto found = std::find_if(countries.begin(), countries.end(),
                                    [&](const PhoneCountry& country) { return country.code == code; });
    return found == countries.end() ? std::nullopt : std::optional<PhoneCountry>(*found);
}

std::optional<SplitPhoneNumber> splitPhoneNumber(const QString& stored)
{
    return library().split(stored);
}

bool isValidPhoneNumber(const QString& nationalNumber, const QString& regionCode)
{
    return library().isValid(nationalNumber, regionCode);
}

std::optional<QString> toE164(const QString& nationalNumber, const QString& regionCode)
{
    return library().toE164(nationalNumber, regionCode);
}

} // namespace velmora::helpers
