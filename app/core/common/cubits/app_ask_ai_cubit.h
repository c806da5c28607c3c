#pragma once

#include "core/common/cubits/app_ask_ai_state.h"
#include "core/state/state_holder.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace velmora {

class ResearchService;

// A one-shot question to the assistant (the ask-AI prompt). Every call emits Loading, then exactly
// one Success or Failure of its own, even when calls overlap.
class AppAskAiCubit final : public Cubit<AppAskAiState> {
public:
    explicit AppAskAiCubit(std::shared_ptr<ResearchService> service, QObject* parent = nullptr);

    QCoro::Task<> askAi(QString instruction);

private:
    std::shared_ptr<ResearchService> service_;
};

} // namespace velmora
