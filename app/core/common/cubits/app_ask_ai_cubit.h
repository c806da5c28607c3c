#pragma once

#include "core/common/cubits/app_ask_ai_state.h"
#include "core/state/bloc.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace velmora {

class ResearchService;

class AppAskAiEvent : public EventBase {};

class AppAskAiAsked final : public AppAskAiEvent {
public:
    explicit AppAskAiAsked(QString instruction) : instruction(std::move(instruction)) {}

    const QString instruction;
};

// A one-shot question to the assistant (the ask-AI prompt). Every question emits Loading at once;
// only the newest question's Success or Failure follows, so an older answer arriving late never
// replaces a newer one on an open sheet.
class AppAskAiCubit final : public Bloc<AppAskAiState, AppAskAiEvent> {
public:
    explicit AppAskAiCubit(std::shared_ptr<ResearchService> service, QObject* parent = nullptr);

    // Ends when the question has been answered (or superseded); callers need not await it.
    QCoro::Task<> askAi(QString instruction) { return add<AppAskAiAsked>(std::move(instruction)); }

};

} // namespace velmora
