#pragma once

#include <QString>
#include <QStringView>

namespace velmora {

// The language part of a locale name ("fr_FR", "en-US", "fr") in its canonical form: deprecated and
// three-letter codes map to the current two-letter code where one exists ("iw" gives "he", "deu"
// gives "de"); a code the platform does not know is kept as it is.
QString canonicalLanguageCode(QStringView localeName);

// The language of the operating system's user interface, canonical, without its country.
QString systemLanguageCode();

} // namespace velmora
