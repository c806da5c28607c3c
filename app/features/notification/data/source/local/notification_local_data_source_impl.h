#pragma once

#include "core/data/base_local_data_source_impl.h"
#include "features/notification/data/source/local/notification_local_data_source.h"

namespace velmora {

class BoxBatch;

class NotificationLocalDataSourceImpl final : public BaseLocalDataSourceImpl, public NotificationLocalDataSource {
public:
    using BaseLocalDataSourceImpl::BaseLocalDataSourceImpl;

    QCoro::Task<std::vector<Message>> loadNotifications() override;
    QCoro::Task<Result<void>> uploadNotifications(std::vector<Message> messages) override;

    // The messages of a cached list; throws json::ReadError when one entry is not a message.
    static std::vector<Message> readList(const Json& stored);
    // The write that merges newer messages into the cached list: a message replaces the cached one of
    // its id, new ids are added, and the list is stored highest id first.
    static void merge(BoxBatch& batch, const std::vector<Message>& cached, const std::vector<Message>& newer);
};

} // namespace velmora
