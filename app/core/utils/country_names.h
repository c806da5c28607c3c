#pragma once

#include <QString>

namespace velmora::helpers {

// The name of the country of a two-letter region code (any case) in a language ("en", "fr"), as
// the locale data of that language spells it ("CM": "Cameroon", "Cameroun"); the code in upper case
// when the data has no name for it.
QString countryNameIn(const QString& regionCode, const QString& language);

} // namespace velmora::helpers
