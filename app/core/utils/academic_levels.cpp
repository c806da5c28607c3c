/*
 * Maps an academic level key to its translated label. Keys are compared exactly and with case, so
 * "phd" has a label and "PhD" has none.
 */
#include "core/utils/academic_levels.h"

#include "core/l10n/core_texts.h"
#include "l10n/app_localizations.h"

namespace velmora::helpers {

std::optional<QString> getAcademicLevelTitle(const AppLocalizations& texts, const std::optional<QString>& key)
{
    if (!key) {
        return std::nullopt;
    }
    if (*key == u"undergraduate") {
        return texts.core().academicLevelUndergraduate();
    }
    if (*key == u"masters") {
        return texts.core().academicLevelMasters();
    }
    if (*key == u"phd") {
        return texts.core().academicLevelPhd();
    }
    if (*key == u"professional") {
        return texts.core().academicLevelProfessional();
    }
    // An unknown key, the empty one included, gives no label instead of the raw key.
    return std::nullopt;
}

} // namespace velmora::helpers
