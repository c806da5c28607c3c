/*
 * Sends the user's question to the assistant's chat route and turns the outcome into states. One
 * registered operation ties the event to the loading, success and failure states, and a newer
 * question restarts it.
 */
#include "core/common/cubits/app_ask_ai_cubit.h"

#include "core/services/research/api/database_client.h"
#include "core/services/research/research_service.h"

namespace velmora {

AppAskAiCubit::AppAskAiCubit(std::shared_ptr<ResearchService> service, QObject* parent)
    : Bloc(std::make_shared<const AppAskAiInitial>(), parent)
{
    operation<AppAskAiAsked, Json>({
        .loading = emits<AppAskAiLoading>(),
        // The service is held by the call: the holder may go while the assistant thinks.
        .call = [service = std::move(service)](const AppAskAiAsked& event, auto&) -> QCoro::Task<Result<Json>> {
            // The event carries only the instruction, so each question goes out without earlier
            // ones; the call has its own time limit.
            const Json params{{"instruction", event.instruction}};
            co_return co_await service->databaseClient().post(QStringLiteral("chat/completion"), params, ApiType::json,
                                                              ApiClient::kAssistantAnswerTimeout);
        },
        .success = emits<AppAskAiSuccess>(),
        .failure = emits<AppAskAiFailure>(),
        .transformer = EventTransformer::Restartable,
    });
}

} // namespace velmora
