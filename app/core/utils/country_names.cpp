/*
 * Looks up a country's name in ICU's locale data, after normalising the region code and checking
 * its form.
 */
#include "core/utils/country_names.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace velmora::helpers {

QString countryNameIn(const QString& regionCode, const QString& language)
{
    const QString code = regionCode.trimmed().toUpper();
    const bool letters = code.size() == 2 && std::all_of(code.begin(), code.end(), [](QChar c) {
                             return c >= u'A' && c <= u'Z';
                         });
    // Anything but two letters A to Z skips the lookup and comes back trimmed and in upper case: "
    // usa " gives "USA".
    if (!letters) {
        return code;
    }
    // A locale with a region and no language, since only its country is asked for.
    const icu::Locale region("", code.toLatin1().constData());
    icu::UnicodeString name;
    region.getDisplayCountry(icu::Locale(language.toLatin1().constData()), name);
    // Both sides are UTF-16. The length is passed because ICU's buffer need not end in a null, and
    // QString copies the text before name goes away.
    const QString shown(reinterpret_cast<const QChar*>(name.getBuffer()), name.length());
    return shown.isEmpty() ? code : shown;
}

} // namespace velmora::helpers
