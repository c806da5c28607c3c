/*
 * Holds a research project as plain data and owns its milestones, objectives and questions by
 * value, so copying a project copies all three lists.
 */
#pragma once

#include "core/common/entity/project_milestone.h"
#include "core/common/entity/project_objective.h"
#include "core/common/entity/project_question.h"

#include <QString>

#include <vector>

namespace velmora {

// The user's research project.
struct Project {
    qint64 id = 0;
    QString name;
    QString type;
    QString description;
    QString supervisor;
    QString dateStart;
    QString date;
    std::vector<ProjectMilestone> milestones;
    std::vector<ProjectObjective> objectives;
    std::vector<ProjectQuestion> questions;
};

} // namespace velmora
