#pragma once

#include <QStringView>

namespace velmora {

// The CLDR plural categories that English and French use for whole numbers.
enum class PluralCategory { One, Many, Other };

// The CLDR category of a whole number in a language ("en" or "fr"; any other language follows the
// English rule). English: one for 1. French: one for 0 and 1, many for non-zero multiples of a
// million, other for the rest. The sign does not count (-1 is one).
PluralCategory pluralCategory(QStringView language, qint64 count);

} // namespace velmora
