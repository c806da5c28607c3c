#pragma once

#include "core/error/failure.h"
#include "core/state/state_holder.h"
#include "core/utils/json.h"

namespace velmora {

class AppAskAiState : public StateBase {};

class AppAskAiInitial final : public AppAskAiState {};

class AppAskAiLoading final : public AppAskAiState {};

// The assistant's reply, as the route returns it.
class AppAskAiSuccess final : public AppAskAiState {
public:
    explicit AppAskAiSuccess(Json reply) : reply(std::move(reply)) {}

    const Json reply;
};

// Shown with failureText(failure): the server's own words when it refused the question.
class AppAskAiFailure final : public AppAskAiState {
public:
    explicit AppAskAiFailure(Failure failure) : failure(std::move(failure)) {}

    const Failure failure;
};

} // namespace velmora
