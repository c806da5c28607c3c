#pragma once

#include "core/state/state_holder.h"
#include "core/utils/json.h"

#include <QString>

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

class AppAskAiFailure final : public AppAskAiState {
public:
    explicit AppAskAiFailure(QString message) : message(std::move(message)) {}

    const QString message;
};

} // namespace velmora
