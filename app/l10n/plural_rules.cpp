#include "l10n/plural_rules.h"

namespace velmora {

PluralCategory pluralCategory(QStringView language, qint64 count)
{
    // Unsigned, so the most negative count has a magnitude too.
    const quint64 i = count < 0 ? 0 - quint64(count) : quint64(count);
    if (language == u"fr") {
        if (i == 0 || i == 1) {
            return PluralCategory::One;
        }
        return i % 1'000'000 == 0 ? PluralCategory::Many : PluralCategory::Other;
    }
    return i == 1 ? PluralCategory::One : PluralCategory::Other;
}

} // namespace velmora
