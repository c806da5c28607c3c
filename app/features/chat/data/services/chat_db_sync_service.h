#pragma once

#include "core/common/cubits/bus_listening.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>

namespace velmora {

class AppSocketCubit;
class ChatLocalDataSource;
class ChatRepository;

// Keeps the chat box in step with the messages the bus pushes ("discuss.channel/new_message"),
// whichever screen is open: each message is merged into its channel's cached copy (that channel only),
// and a channel the box does not hold yet is fetched first. Everything else the bus says is left to
// the screens.
class ChatDBSyncService final : public QObject {
public:
    struct Dependencies {
        std::shared_ptr<AppSocketCubit> socket;
        std::shared_ptr<ChatRepository> repository;
        std::shared_ptr<ChatLocalDataSource> local;
    };

    explicit ChatDBSyncService(Dependencies dependencies, QObject* parent = nullptr);

    // Follows the bus from now on; called once at start-up (a second call changes nothing).
    void startListening();

    // Merges the messages of one pushed notification; the task ends when they are cached.
    QCoro::Task<> processNewMessage(Json payload);

private:
    Dependencies dependencies_;
    BusListening listening_;
};

} // namespace velmora
