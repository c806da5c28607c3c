/*
 * Builds the services a bus test runs on and records what the bus holder does with them. The
 * constructor points preferences and configuration at test resources, then creates the research
 * service and the push service that makeCubit() hands to each holder. A sign-in goes through the
 * real login call of the auth client. StateLog listens to a holder's state changes and keeps them
 * as entries, which its queries and waitFor() read. The two store builders at the end produce the
 * JSON that message parsing is tested with.
 */
#include "bus_testbed.h"

#include "core/common/providers/preferences.h"
#include "core/platform/desktop/freedesktop_notifications.h"
#include "core/platform/desktop/unavailable_cloud_messaging.h"
#include "core/services/research/api/auth_client.h"

#include "accounts/demo_accounts.h"
#include "async.h"

#include <stdexcept>

namespace velmora::test {

BusTestbed::BusTestbed()
{
    // This setting is static and outlives the testbed, while the file lies in a temporary
    // directory that goes with it, so the destructor has to replace it.
    Preferences::useFile(preferencesDir.filePath(QStringLiteral("preferences.ini")));
    config->load({{QStringLiteral("RESEARCH_ERP"), standin.baseUrl().toString()},
                  {QStringLiteral("MS_DB"), QString::fromStdString(standin.databaseName())},
                  {QStringLiteral("TOKEN_VERIFICATION_KEY"), QString::fromLatin1(standin.publicKeyPem())}},
                 standin.dataDir());
    research = ResearchService::initialise({config, storage, std::make_shared<RecordingUrlLauncher>()});
    push = std::make_shared<PushNotificationService>(PushNotificationService::Dependencies{
        .cloudMessaging = std::make_shared<UnavailableCloudMessaging>(),
        .desktopNotifications = std::make_shared<FreedesktopNotifications>(),
        .permission = permission,
        .appUserModelId = {},
    });
    await(push->initLocalNotification());
}

BusTestbed::~BusTestbed()
{
    Preferences::useFile(QString());
}

qint64 BusTestbed::signInAs(const std::string& email, const std::string& password)
{
    LoginParams params{QString::fromStdString(email), Secret(QString::fromStdString(password))};
    // Blocks until the login has finished. The partner id is only returned: ownPartner stays as it
    // was, so a test that needs it must assign it.
    const Json session = await(research->authClient().login(std::move(params)));
    return session.at("partner").at("id").get<qint64>();
}

qint64 BusTestbed::signIn()
{
    const auto& account = standin::verifiedDemoAccount();
    return signInAs(account.email, account.password);
}

qint64 BusTestbed::signInOtherUser()
{
    const auto& account = standin::unverifiedDemoAccount();
    return signInAs(account.email, account.password);
}

std::unique_ptr<AppSocketCubit> BusTestbed::makeCubit(AppSocketCubit::Timings timings)
{
    // The lambda holds the testbed's address, so the returned holder must be destroyed before the
    // testbed. It reads ownPartner when called, which lets a test set or change the partner after
    // making the holder.
    return std::make_unique<AppSocketCubit>(AppSocketCubit::Dependencies{
        .research = research,
        .secureStorage = storage,
        .pushNotifications = push,
        .ownPartnerId = [this] { return ownPartner; },
        .texts = {},
        .timings = timings,
    });
}

QStringList BusTestbed::notifiedBodies() const
{
    QStringList bodies;
    for (const auto& notification : notificationServer.notifications) {
        bodies.append(notification.body);
    }
    return bodies;
}

StateLog::StateLog(const AppSocketCubit& cubit)
{
    clock_.start();
    // The holder is the context object, so the connection ends with the holder and not with this
    // log. The log must stay alive, at the same address, for as long as the holder can emit. The
    // state the holder is already in is not recorded, only later changes.
    QObject::connect(&cubit, &StateNotifier::stateChanged, &cubit, [this, &cubit] {
        const auto* message = cubit.stateAs<AppSocketNewMessage>();
        entries_.push_back({kindOf(*cubit.state()), std::chrono::milliseconds(clock_.elapsed()),
                            message ? message->notifications : Json()});
    });
}

QString StateLog::kindOf(const AppSocketState& state)
{
    // The first matching cast decides, so a state class derived from another one listed here would
    // have to be tested before its base.
    if (dynamic_cast<const AppSocketInitial*>(&state)) {
        return QStringLiteral("Initial");
    }
    if (dynamic_cast<const AppSocketConnecting*>(&state)) {
        return QStringLiteral("Connecting");
    }
    if (dynamic_cast<const AppSocketConnected*>(&state)) {
        return QStringLiteral("Connected");
    }
    if (dynamic_cast<const AppSocketDisconnected*>(&state)) {
        return QStringLiteral("Disconnected");
    }
    if (dynamic_cast<const AppSocketReconnecting*>(&state)) {
        return QStringLiteral("Reconnecting");
    }
    if (dynamic_cast<const AppSocketNewMessage*>(&state)) {
        return QStringLiteral("NewMessage");
    }
    return QStringLiteral("?");
}

QStringList StateLog::kinds() const
{
    QStringList kinds;
    for (const Entry& entry : entries_) {
        kinds.append(entry.kind);
    }
    return kinds;
}

std::vector<Json> StateLog::frames() const
{
    std::vector<Json> frames;
    for (const Entry& entry : entries_) {
        if (entry.kind == QStringLiteral("NewMessage")) {
            frames.push_back(entry.notifications);
        }
    }
    return frames;
}

int StateLog::count(const QString& kind) const
{
    return int(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.kind == kind; }));
}

bool StateLog::waitFor(const QString& kind, int times, std::chrono::milliseconds timeout) const
{
    // Entries recorded before the call count too: with one Connected already logged, waiting for
    // two needs just one more. After clear() the count starts from zero.
    return waitUntil([&] { return count(kind) >= times; }, timeout);
}

Json storeMessage(qint64 id, qint64 authorId, qint64 threadId, const QString& body)
{
    // The author carries an id only; its name has to come from the partner list of the store. A
    // false parentMessage means no parent, and tests overwrite it with an id to make a reply.
    return Json{{"id", id},
                {"body", body},
                {"author", {{"id", authorId}}},
                {"thread", {{"id", threadId}, {"model", "discuss.channel"}}},
                {"parentMessage", false},
                {"attachment_ids", Json::array()},
                {"res_id", threadId},
                {"model", "discuss.channel"},
                {"message_type", "comment"},
                {"write_date", "2025-05-01 10:00:00"}};
}

Json messageStore(const std::vector<Json>& messages, const std::vector<std::pair<qint64, QString>>& authors)
{
    // Created as an array up front, so that a store without authors holds an empty list and not
    // null.
    Json partners = Json::array();
    for (const auto& [id, name] : authors) {
        partners.push_back(Json{{"id", id}, {"name", name}});
    }
    return Json{{"mail.message", messages}, {"res.partner", partners}, {"ir.attachment", Json::array()}};
}

} // namespace velmora::test
