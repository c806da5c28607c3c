/*
 * Connects a service to the bus notifications once, and optionally unpacks each one into type and
 * payload first. startForMessages wraps its two callbacks in one handler and passes that to start,
 * so both share the single-start check.
 */
#include "core/common/cubits/bus_listening.h"

#include "core/common/cubits/app_socket_cubit.h"
#include "core/utils/json_reading.h"

#include <exception>

namespace velmora {

bool BusListening::start(AppSocketCubit& socket, const QObject* service, std::function<void(const Json& notification)> notice)
{
    if (connection_) {
        return false;
    }
    connection_ = socket.listenToNotifications(service, std::move(notice));
    return true;
}

bool BusListening::startForMessages(AppSocketCubit& socket, const QObject* service, std::function<void(const QString& line)> warn,
                                    std::function<void(const QString& type, const Json& payload)> message)
{
    return start(socket, service, [warn = std::move(warn), message = std::move(message)](const Json& notification) {
        try {
            // A missing type becomes an empty text, while message and payload are required. The
            // try also covers the callback, so an exception thrown there ends in warn too.
            const Json& read = json::required<json::Map>(notification, "message");
            message(json::typedOr<QString>(read, "type", QString()), json::required<json::Map>(read, "payload"));
        } catch (const std::exception& error) {
            warn(QStringLiteral("🔥 [Exception] Error processing socket message: ") + QString::fromUtf8(error.what()));
        }
    });
}

} // namespace velmora
