#pragma once

#include "core/common/entity/configuration.h"
#include "core/common/entity/project.h"

#include <QString>

#include <optional>

namespace velmora {

class ProjectTexts;

// The text made safe to stand inside HTML: "&" first (so an entity already in it is escaped once
// more), then "<", ">", the double and the single quote.
QString escapeHtml(const QString& text);

// The request that asks Nerith to find papers for the project, as HTML in the table's language: the
// project's title in bold (the table's default title without a project) and, when it has research
// questions, the list of them, each trimmed, empty ones kept.
QString nerithRequest(const std::optional<Project>& project, const ProjectTexts& texts);

// Whether the person's plan lets Nerith search: any value of the "package" entry but none and false
// (no entry, or a value the server left empty or false, sends the person to the packages instead).
bool packageAllowsNerith(const std::optional<Configuration>& package);

} // namespace velmora
