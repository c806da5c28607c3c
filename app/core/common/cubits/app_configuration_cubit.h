#pragma once

#include "core/common/cubits/app_configuration_state.h"
#include "core/state/state_holder.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

#include <chrono>
#include <memory>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcAppConfiguration)

class ResearchService;

// The signed-in user's server configurations (point package, point balance, project count), loaded
// when the user reaches home and after a payment. A failed load is retried up to kRetryLimit times,
// kRetryDelay apart; loads that overlap share the one retry count, and the last emission wins.
class AppConfigurationCubit final : public Cubit<AppConfigurationState> {
public:
    static constexpr int kRetryLimit = 3;
    static constexpr std::chrono::seconds kRetryDelay{2};

    explicit AppConfigurationCubit(std::shared_ptr<ResearchService> service,
                                   std::chrono::milliseconds retryDelay = kRetryDelay, QObject* parent = nullptr);

    // Completes when this attempt has emitted its result or scheduled its retry; never fails.
    QCoro::Task<> loadConfigurations();

    int retryCount() const { return retryCount_; }

private:
    // Emits what the reply holds; throws when the reply is not a list of configuration maps.
    void apply(const Json& reply);
    void handleFailure(const QString& error);

    std::shared_ptr<ResearchService> service_;
    std::chrono::milliseconds retryDelay_;
    int retryCount_ = 0;
};

} // namespace velmora
