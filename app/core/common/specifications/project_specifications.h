#pragma once

#include "core/utils/json.h"

namespace velmora {

// project.project: the user's project with its milestones, objectives and questions.
Json projectSpecification();
// project.task: the project's tasks.
Json projectTaskSpecification();
// project.article: the project's papers.
Json projectArticlesSpecification();

} // namespace velmora
