#pragma once

// The notification feature's data layer against the in-process stand-in: the demo person signed in over
// the real server, the notification box in a real box store on a clock the test moves, and the
// feature's remote data source, cache and repository as the module wires them.

#include "core/common/models/message_model.h"
#include "core/data/box_names.h"
#include "core/data/box_store.h"
#include "features/notification/data/repositories/notification_repository_impl.h"
#include "features/notification/data/source/local/notification_local_data_source_impl.h"
#include "features/notification/data/source/remote/notification_remote_data_source_impl.h"

#include "accounts/accounts.h"
#include "accounts/demo_accounts.h"
#include "async.h"
#include "bus_testbed.h"
#include "failures.h"
#include "fakes/manual_clock.h"
#include "notifications/user_notifications.h"
#include "records/record_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velmora::test {

// A JSON-RPC answer of the server carrying `data`.
inline standin::Json envelope(const standin::Json& data)
{
    return {{"jsonrpc", "2.0"}, {"id", nullptr}, {"result", {{"responseCode", 200}, {"data", data}}}};
}

// A notification as a message store holds it, with the fields the client reads.
inline Json notificationRecord(qint64 id, const std::string& subject, qint64 owner = 1)
{
    return Json{{"id", id},
                {"subject", subject},
                {"body", "<p>" + subject + "</p>"},
                {"message_type", "user_notification"},
                {"author", {{"id", 1}, {"type", "partner"}}},
                {"attachment_ids", Json::array()},
                {"model", "res.partner"},
                {"res_id", owner},
                {"date", "2026-01-01 08:00:00"},
                {"create_date", "2026-01-01 08:00:00"},
                {"write_date", "2026-01-01 08:00:00"}};
}

inline Message notification(qint64 id, const std::string& subject)
{
    return MessageModel::fromJson(notificationRecord(id, subject));
}

inline std::vector<qint64> idsOf(const std::vector<Message>& messages)
{
    std::vector<qint64> ids;
    for (const Message& message : messages) {
        ids.push_back(message.id);
    }
    return ids;
}

class NotificationTest : public ::testing::Test {
protected:
    NotificationTest()
        : partnerId(bed.signIn()),
          box(await(store->openBox(BoxNames::notification, BoxContent::Personal)).value()),
          local(std::make_shared<NotificationLocalDataSourceImpl>(box, clock)),
          remote(std::make_shared<NotificationRemoteDataSourceImpl>(bed.service)),
          repository(std::make_shared<NotificationRepositoryImpl>(local, remote))
    {
    }

    standin::StandinServer& server() { return bed.standin.server(); }
    standin::UserNotifications& notifications() { return server().notifications(); }

    // The partner of the other demo person, who has no notification yet.
    qint64 otherPartner()
    {
        auto& accounts = server().accounts();
        const auto credential = accounts.credentials.byLogin(standin::unverifiedDemoAccount().email);
        return accounts.directory.user(credential.value().uid).at("partner_id").get<qint64>();
    }

    // What the box holds under the key: the value, or null when it holds nothing.
    Json held(const QString& key)
    {
        const auto value = await(box->get(key));
        return value && *value ? **value : Json();
    }

    std::vector<qint64> heldIds() { return idsOf(await(local->loadNotifications())); }

    bool holds(qint64 id)
    {
        const auto ids = heldIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    Result<std::vector<Message>> page(std::optional<qint64> before = std::nullopt)
    {
        return await(repository->getNotifications(std::nullopt, 50, before));
    }

    // Runs the check with the server off the network: what still answers came from the box.
    template <class Check>
    void offline(Check&& check)
    {
        bed.standin.stop();
        check();
        bed.standin.start();
    }

    BusTestbed bed;
    qint64 partnerId;
    QTemporaryDir boxesDir;
    std::shared_ptr<BoxStore> store = std::make_shared<BoxStore>(boxesDir.path());
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<Box> box;
    std::shared_ptr<NotificationLocalDataSourceImpl> local;
    std::shared_ptr<NotificationRemoteDataSourceImpl> remote;
    std::shared_ptr<NotificationRepositoryImpl> repository;
};

} // namespace velmora::test
