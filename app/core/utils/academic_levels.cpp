#include "core/utils/academic_levels.h"

#include "l10n/app_localizations.h"

namespace velmora::helpers {

std::optional<QString> getAcademicLevelTitle(const AppLocalizations& texts, const std::optional<QString>& key)
{
    if (!key) {
        return std::nullopt;
    }
    if (*key == u"undergraduate") {
        return texts.academicLevelUndergraduate();
    }
    if (*key == u"masters") {
        return texts.academicLevelMasters();
    }
    if (*key == u"phd") {
        return texts.academicLevelPhd();
    }
    if (*key == u"professional") {
        return texts.academicLevelProfessional();
    }
    return std::nullopt;
}

} // namespace velmora::helpers
