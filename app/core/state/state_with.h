#pragma once

#include "core/error/failure.h"

#include <utility>

namespace velmora {

// The states of an operation whose screens read what it asked for and what it answered:
// `Fields` is an aggregate (say {channelId, request}, or those and the messages) that rides on the
// state, so a screen reads `state->channelId`. A family names each state with a final class of its
// own deriving from these (`using StateWith::StateWith;`), so every state keeps its own name.
template <class Family, class Fields>
class StateWith : public Family, public Fields {
public:
    explicit StateWith(Fields fields) : Fields(std::move(fields)) {}
};

// The same for a failure, on the family's failure base, which carries the Failure.
template <class FailureFamily, class Fields>
class FailureWith : public FailureFamily, public Fields {
public:
    FailureWith(Fields fields, Failure failure) : FailureFamily(std::move(failure)), Fields(std::move(fields)) {}
};

} // namespace velmora
