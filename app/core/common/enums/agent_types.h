#pragma once

#include <QString>

namespace velmora {

// The assistant's agents a conversation can start with.
enum class AgentTypes { chat, search, research, paper };

// The slug of the agent record each choice stands for (the paper finder is "nerith").
inline QString agentSlug(AgentTypes agent)
{
    switch (agent) {
    case AgentTypes::chat:
        return QStringLiteral("chat");
    case AgentTypes::search:
        return QStringLiteral("search");
    case AgentTypes::research:
        return QStringLiteral("research");
    case AgentTypes::paper:
        return QStringLiteral("nerith");
    }
    return QStringLiteral("chat");
}

} // namespace velmora
