#pragma once

#include "core/utils/json.h"

namespace velmora {

// research.agent_type: the assistant agents.
Json chatAgentSpecification();
// research.llm: the language models.
Json chatLLMSpecification();
// research.copilot.config: the user's report configuration.
Json chatConfigSpecification();
// research.subscription: the user's subscriptions and points usage.
Json chatUsageSpecification();

} // namespace velmora
