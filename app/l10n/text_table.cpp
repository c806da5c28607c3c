/*
 * Chooses a word form by plural category; Many takes `other`, as French 1000000 does.
 */
#include "l10n/text_table.h"

#include "l10n/plural_rules.h"

namespace velmora {

QString TextTable::plural(qint64 count, const QString& one, const QString& other) const
{
    return pluralCategory(localeName_, count) == PluralCategory::One ? one : other;
}

} // namespace velmora
