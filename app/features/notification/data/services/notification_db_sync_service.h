#pragma once

#include "core/common/cubits/bus_listening.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>

namespace velmora {

class AppSocketCubit;
class NotificationLocalDataSource;
class NotificationRepository;

// Keeps the notification box in step with the bus, whichever screen is open: the messages each
// "user_notification" carries are merged into the box as they are. Only a notice that carries no
// message makes it ask the server, for what is newer than the newest message the box holds. A notice
// without a whole-number id, and every other notice, changes nothing.
class NotificationDbSyncService final : public QObject {
public:
    struct Dependencies {
        std::shared_ptr<AppSocketCubit> socket;
        std::shared_ptr<NotificationRepository> repository;
        std::shared_ptr<NotificationLocalDataSource> local;
    };

    explicit NotificationDbSyncService(Dependencies dependencies, QObject* parent = nullptr);

    // Follows the bus from now on; called once at start-up (a second call changes nothing).
    void startListening();

    // Stores what one bus notification tells; the task ends when it is stored (or given up).
    QCoro::Task<> processNotification(Json notification);

private:
    Dependencies dependencies_;
    BusListening listening_;
};

} // namespace velmora
