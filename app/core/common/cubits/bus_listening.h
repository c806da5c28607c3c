#pragma once

#include "core/utils/json.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>

namespace velmora {

class AppSocketCubit;

// A sync service's hold on the bus: the first start hands it every later notification for as long as
// the service lives; a later start changes nothing, since a service must not do each notice's work twice.
class BusListening {
public:
    // Each notification as the bus sends it. True when this call started the listening.
    bool start(AppSocketCubit& socket, const QObject* service, std::function<void(const Json& notification)> notice);

    // Each notification's message, read: its type and its payload. One whose message cannot be read
    // goes to `warn` and is skipped; the others of the frame still count.
    bool startForMessages(AppSocketCubit& socket, const QObject* service, std::function<void(const QString& line)> warn,
                          std::function<void(const QString& type, const Json& payload)> message);

private:
    QMetaObject::Connection connection_;
};

} // namespace velmora
