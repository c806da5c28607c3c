#include "core/common/cubits/app_ask_ai_cubit.h"

#include "core/error/exceptions.h"
#include "core/services/research/api/database_client.h"
#include "core/services/research/research_service.h"

#include <optional>

namespace velmora {

AppAskAiCubit::AppAskAiCubit(std::shared_ptr<ResearchService> service, QObject* parent)
    : Bloc(std::make_shared<const AppAskAiInitial>(), parent), service_(std::move(service))
{
    on<AppAskAiAsked>([this](auto event, auto emitter) { return ask(event->instruction, std::move(emitter)); },
                      EventTransformer::Restartable);
}

QCoro::Task<> AppAskAiCubit::ask(QString instruction, EventEmitter emitter)
{
    // Kept here: the holder may go while the assistant thinks.
    const std::shared_ptr<ResearchService> service = service_;
    emitter.emitNew<AppAskAiLoading>();
    std::optional<Json> reply;
    Failure failure;
    try {
        const Json params{{"instruction", instruction}};
        reply = co_await service->databaseClient().post(QStringLiteral("chat/completion"), params, ApiType::json,
                                                        ApiClient::kAssistantAnswerTimeout);
    } catch (...) {
        failure = failureFrom(std::current_exception());
    }
    if (reply) {
        emitter.emitNew<AppAskAiSuccess>(std::move(*reply));
    } else {
        emitter.emitNew<AppAskAiFailure>(failure);
    }
}

} // namespace velmora
