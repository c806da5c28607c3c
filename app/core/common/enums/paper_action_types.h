#pragma once

#include <QString>

namespace velmora {

// The paper action a message asks the assistant for.
enum class PaperActionTypes { summarize, compare, analyze, addToProject, findSimilar };

// The post data's "action_type" of each action.
inline QString paperActionName(PaperActionTypes action)
{
    switch (action) {
    case PaperActionTypes::summarize:
        return QStringLiteral("summarize");
    case PaperActionTypes::compare:
        return QStringLiteral("compare");
    case PaperActionTypes::analyze:
        return QStringLiteral("analyze");
    case PaperActionTypes::addToProject:
        return QStringLiteral("add_to_project");
    case PaperActionTypes::findSimilar:
        return QStringLiteral("find_similar");
    }
    return QStringLiteral("summarize");
}

} // namespace velmora
