#pragma once

#include "features/project/presentation/widgets/project_setup/project_timeline.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <variant>

namespace velmora {

// What a setup step reports to its host (the creation wizard, the settings tab's editor): a field's
// key ("type", "name", "description", "questions", "objectives", "timeline") and its new value, a
// text, the step's whole list of texts or the timeline's dates, always given by value.
using ProjectFieldValue = std::variant<QString, QStringList, ProjectTimeline>;
using ProjectFieldChanged = std::function<void(const QString& key, const ProjectFieldValue& value)>;

} // namespace velmora
