#include "core/common/cubits/app_ask_ai_cubit.h"

#include "core/error/exceptions.h"
#include "core/services/research/api/database_client.h"
#include "core/services/research/research_service.h"

#include <QPointer>

#include <optional>

namespace velmora {

AppAskAiCubit::AppAskAiCubit(std::shared_ptr<ResearchService> service, QObject* parent)
    : Cubit<AppAskAiState>(std::make_shared<const AppAskAiInitial>(), parent), service_(std::move(service))
{
}

QCoro::Task<> AppAskAiCubit::askAi(QString instruction)
{
    QPointer<AppAskAiCubit> self(this);
    emitNew<AppAskAiLoading>();
    std::optional<Json> reply;
    QString failure;
    try {
        const Json params{{"instruction", instruction}};
        reply = co_await service_->databaseClient().post(QStringLiteral("chat/completion"), params);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    if (reply) {
        emitNew<AppAskAiSuccess>(std::move(*reply));
    } else {
        emitNew<AppAskAiFailure>(failure);
    }
}

} // namespace velmora
