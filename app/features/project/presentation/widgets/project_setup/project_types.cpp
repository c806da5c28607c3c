/*
 * Pairs fixed slugs, which do not depend on the language, with titles read from the given texts.
 * Titles are plain strings, so a list built before a language change keeps its old ones.
 */
#include "features/project/presentation/widgets/project_setup/project_types.h"

#include "features/project/l10n/project_texts.h"

namespace velmora {

std::vector<ProjectTypeEntry> projectTypes(const ProjectTexts& texts)
{
    return {{QStringLiteral("phd_thesis"), texts.projectTypePhdThesis()},
            {QStringLiteral("md_thesis"), texts.projectTypeMdThesis()},
            {QStringLiteral("master_thesis"), texts.projectTypeMasterThesis()},
            {QStringLiteral("undergraduate_project"), texts.projectTypeUndergraduateProject()},
            {QStringLiteral("other"), texts.projectTypeOther()}};
}

} // namespace velmora
