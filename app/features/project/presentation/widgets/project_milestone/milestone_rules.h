#pragma once

#include "core/common/entity/project_milestone.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

namespace velmora {

// The step a milestone list opens on: the first open milestone (with `afterCompletion`, the one after
// it, as a completion moves on), the first one when none is open or the step would pass the end.
int milestoneStep(const std::vector<ProjectMilestone>& milestones, bool afterCompletion = false);

// Whole days from `nowMillis` to the moment a date text names (local time; a plain date is its
// midnight), cut toward zero, so 12 hours ahead is 0 and 30 hours past is -1. None without a date.
std::optional<qint64> daysUntil(const QString& date, qint64 nowMillis);

// A date text as "05 Mar 2025" in the locale's month names; "-" when it is no date.
QString milestoneDateText(const QString& date, const QLocale& locale);

// What a step's marker and status say of its milestone.
enum class MilestoneStatus { completed, overdue, due };
MilestoneStatus milestoneStatus(const ProjectMilestone& milestone);

} // namespace velmora
