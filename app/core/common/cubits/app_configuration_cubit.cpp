/*
 * Loads the server's configuration list and publishes it as one state with the entries for
 * package, points and project picked out. loadConfigurations() fetches, apply() reads the reply
 * and emits, and handleFailure() either schedules another load or settles on a final state. The
 * retry count is shared by overlapping loads and goes back to 0 after a success or when the
 * retries are used up.
 */
#include "core/common/cubits/app_configuration_cubit.h"

#include "core/common/models/configuration_model.h"
#include "core/error/exceptions.h"
#include "core/services/research/api/database_client.h"
#include "core/services/research/research_service.h"
#include "core/utils/json_reading.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace velmora {

Q_LOGGING_CATEGORY(lcAppConfiguration, "velmora.configuration")

namespace {

// The first entry of the key, or none when the server sent none.
std::optional<Configuration> firstOf(const std::vector<Configuration>& configurations, const QString& key)
{
    // When a key occurs twice, the earlier entry counts.
    const auto found = std::find_if(configurations.cbegin(), configurations.cend(),
                                    [&](const Configuration& entry) { return entry.key == key; });
    return found != configurations.cend() ? std::optional(*found) : std::nullopt;
}

// The stand-in for an entry the server did not send: id 0 and no value.
Configuration emptyEntry(const QString& key)
{
    return Configuration{.id = 0, .key = key, .value = nullptr};
}

// Used for the log lines: a text is shown bare, since dump() would put it in quotes, and other
// values as JSON, so an absent value reads "null".
QString valueText(const Json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

} // namespace

AppConfigurationCubit::AppConfigurationCubit(std::shared_ptr<ResearchService> service,
                                             std::chrono::milliseconds retryDelay, QObject* parent)
    : Cubit<AppConfigurationState>(std::make_shared<const AppConfigurationInitial>(), parent),
      service_(std::move(service)),
      retryDelay_(retryDelay)
{
}

QCoro::Task<> AppConfigurationCubit::loadConfigurations()
{
    // The cubit may be destroyed while the request is under way; the pointer then turns null and
    // no member may be touched.
    QPointer<AppConfigurationCubit> self(this);
    qCDebug(lcAppConfiguration).noquote() << "🔄 Loading Configurations...";
    emitNew<AppConfigurationLoading>();
    QString error;
    try {
        const Json reply = co_await service_->databaseClient().remoteConfigurations();
        if (!self) {
            co_return;
        }
        // Kept inside the try block, so a reply of the wrong shape counts as a failure and is
        // retried like a network error.
        apply(reply);
        co_return;
    } catch (...) {
        // Only a local is written here, because whether the cubit still exists is checked after
        // the block.
        error = failureFrom(std::current_exception()).message;
    }
    if (self) {
        handleFailure(error);
    }
}

void AppConfigurationCubit::apply(const Json& reply)
{
    std::vector<Configuration> configurations = json::listOf(reply, ConfigurationModel::fromJson);
    if (configurations.empty()) {
        // An answer, not a failure: no retry, and the retry count stays as it is.
        qCDebug(lcAppConfiguration).noquote() << "❗ No Configurations Found";
        emitNew<AppConfigurationError>();
        return;
    }
    auto package = firstOf(configurations, QStringLiteral("package"));
    if (!package) {
        qCDebug(lcAppConfiguration).noquote() << "⚠️ Package configuration not found, using default";
        package = emptyEntry(QStringLiteral("package"));
    }
    auto researchPoints = firstOf(configurations, QStringLiteral("research.points"));
    if (!researchPoints) {
        qCDebug(lcAppConfiguration).noquote() << "⚠️ Research points configuration not found, using default";
        researchPoints = emptyEntry(QStringLiteral("research.points"));
    }
    const Configuration project =
        firstOf(configurations, QStringLiteral("project")).value_or(emptyEntry(QStringLiteral("project")));

    qCDebug(lcAppConfiguration).noquote() << "✅ " + QString::number(configurations.size()) + " Configurations Loaded";
    qCDebug(lcAppConfiguration).noquote() << "📦 Package Config: " + valueText(package->value);
    qCDebug(lcAppConfiguration).noquote() << "🔬 Research Points Config: " + valueText(researchPoints->value);
    // The moves come last because the log lines above still read these values. The picked entries
    // are copies, so moving the list leaves them intact.
    emitNew<AppConfigurationLoaded>(std::move(configurations), std::move(*package), std::move(*researchPoints), project);
    retryCount_ = 0;
}

void AppConfigurationCubit::handleFailure(const QString& error)
{
    qCDebug(lcAppConfiguration).noquote() << "❌ Error Loading Configurations: " + error;
    // With a limit of 3, the first three failures raise the count to 1, 2 and 3 and each schedules
    // a load. The fourth finds 3, resets the count and ends the series.
    if (retryCount_ < kRetryLimit) {
        ++retryCount_;
        qCDebug(lcAppConfiguration).noquote()
            << QStringLiteral("🔁 Retrying to load configurations (%1/%2)").arg(retryCount_).arg(kRetryLimit);
        // With the cubit as context, a retry still pending when it is destroyed is dropped.
        QTimer::singleShot(retryDelay_, this, [this] { loadConfigurations(); });
        return;
    }
    retryCount_ = 0;
    // Another load may have finished while this attempt was running: its result stands.
    if (const auto* previous = stateAs<AppConfigurationLoaded>()) {
        qCDebug(lcAppConfiguration).noquote() << "🔄 Falling back to previous configuration";
        emitNew<AppConfigurationLoaded>(*previous);
        return;
    }
    emitNew<AppConfigurationError>();
}

} // namespace velmora
