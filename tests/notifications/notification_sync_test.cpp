// The notification box follows the server's bus: what the stand-in notifies reaches the box over a real
// websocket as the notice carries it, a notice without messages asks the server from the newest message
// held, and notices of other kinds, or for another person, change nothing.

#include "notification_testbed.h"

#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/models/user_model.h"
#include "core/services/research/api/auth_client.h"
#include "features/notification/data/services/notification_db_sync_service.h"

#include "bus/bus_hub.h"
#include "records/translated_text.h"

#include <functional>

namespace velmora::test {
namespace {

using Local = NotificationLocalDataSource;

// The client side of one person's notifications: the bus holder, the box and the sync over them.
struct SyncedClient {
    // The socket parameter has been moved from by the time sync is built, so this->socket is the
    // one to pass on. This relies on socket being declared before sync.
    SyncedClient(std::shared_ptr<AppSocketCubit> socket, std::shared_ptr<Local> local,
                 std::shared_ptr<NotificationRepository> repository)
        : socket(std::move(socket)), sync({.socket = this->socket, .repository = std::move(repository), .local = local})
    {
        // Listening starts before the connection, so that a notice arriving right after it opens
        // finds the sync ready.
        sync.startListening();
        await(this->socket->connect());
    }

    std::shared_ptr<AppSocketCubit> socket;
    NotificationDbSyncService sync;
};

class NotificationSync : public NotificationTest {
protected:
    NotificationSync()
    {
        // The client is a member, so it has connected before this body runs. The wait is for the
        // server's side to count the connection, since a notice pushed earlier could miss it. A
        // constructor cannot use gtest's ASSERT macros, hence the throw, which gtest reports as a
        // failure of the test.
        if (!waitUntil([&] { return server().bus().connectionCount(partnerId) > 0; })) {
            throw std::runtime_error("the bus did not connect");
        }
    }

    // The subjects the box holds, newest first.
    QStringList heldSubjects()
    {
        QStringList subjects;
        for (const Message& message : await(local->loadNotifications())) {
            subjects.append(message.subject.value_or(QString()));
        }
        return subjects;
    }

    // Arms a failure of the next server read: while it is still armed, nothing was asked.
    void armFailure() { server().routes().failNext("mail/notifications", 1); }
    // Reads through remote, past the box. If nothing asked the server since armFailure(), the
    // probe itself meets the armed failure and the answer is false; if something did, the failure
    // is spent, the probe gets through and failureOf() gives "(returned)". The probe uses the
    // failure up, so it answers once per arming and belongs at the end of a test.
    bool askedTheServerSinceArmed()
    {
        const Failure probe = failureOf(remote->getNotifications(std::nullopt, std::nullopt, 1));
        return probe.message == QStringLiteral("(returned)");
    }

    // Built over the fixture's own local and repository, so heldSubjects() and holds() read the
    // box that the sync writes to.
    SyncedClient client{std::shared_ptr<AppSocketCubit>(bed.makeCubit()), local, repository};
};

struct Source {
    // Becomes the last part of the test's name, where gtest takes only letters, digits and
    // underscores.
    const char* what;
    std::function<void(StandinFixture& standin, qint64 partner)> notify;
    QString subject;
};

// gtest finds this overload by argument lookup and prints the case by its name rather than as the
// raw bytes of the struct.
void PrintTo(const Source& source, std::ostream* out)
{
    *out << '"' << source.what << '"';
}

class NotificationSyncSource : public NotificationSync, public ::testing::WithParamInterface<Source> {};

TEST_P(NotificationSyncSource, ReachesTheBoxWithoutAServerRequest)
{
    // Armed before the notice goes out; otherwise a read it set off early could slip past unseen.
    armFailure();
    GetParam().notify(bed.standin, partnerId);
    ASSERT_TRUE(waitUntil([&] { return heldSubjects().contains(GetParam().subject); })) << heldSubjects().join(", ").toStdString();
    // The wait passes as soon as one copy is there, so the count is what catches a doubled
    // message.
    EXPECT_EQ(heldSubjects().count(GetParam().subject), 1);
    EXPECT_FALSE(askedTheServerSinceArmed());
}

qint64 newOrder(StandinFixture& standin, qint64 partner, const std::string& name)
{
    return standin.server().records().create("sale.order", {{"name", name}, {"state", "sale"}, {"partner_id", partner}, {"amount_total", 40.0}});
}

INSTANTIATE_TEST_SUITE_P(
    Notification, NotificationSyncSource,
    ::testing::Values(
        Source{"TheTestHook",
               [](StandinFixture& standin, qint64 partner) {
                   standin.server().notifications().notify(partner, standin::translatedText("Scholarship alert", "Alerte bourse"),
                                                     "<p>Three new scholarships.</p>");
               },
               QStringLiteral("Scholarship alert")},
        Source{"AnOrderCreated", [](StandinFixture& standin, qint64 partner) { newOrder(standin, partner, "S00077"); },
               QStringLiteral("Order S00077 received")},
        Source{"APaymentDoneOnce",
               [](StandinFixture& standin, qint64 partner) {
                   // The payment changes twice after its creation: to done, then to
                   // post-processed. One notification is expected for the whole course, which the
                   // count in the test checks.
                   auto& records = standin.server().records();
                   const qint64 payment = records.create(
                       "payment.transaction", {{"reference", "S00077-1"}, {"partner_id", partner}, {"amount", 40.0}, {"state", "pending"}});
                   records.write("payment.transaction", {payment}, {{"state", "done"}});
                   records.write("payment.transaction", {payment}, {{"is_post_processed", true}});
               },
               QStringLiteral("Payment received")},
        Source{"ADocumentProcessed",
               [](StandinFixture& standin, qint64 partner) {
                   // The attachment starts unprocessed and then turns to processed, the change
                   // that notifies. The order brings its own notification too, so the box holds
                   // more than the subject looked for.
                   auto& records = standin.server().records();
                   const qint64 order = newOrder(standin, partner, "S00078");
                   const qint64 document = records.create(
                       "ir.attachment", {{"name", "chapter.pdf"}, {"res_model", "sale.order"}, {"res_id", order}, {"processed", false}});
                   records.write("ir.attachment", {document}, {{"processed", true}});
               },
               QStringLiteral("Document processed")},
        Source{"AStoreUnderData",
               [](StandinFixture& standin, qint64 partner) {
                   // The message store sits one level down here, under data, while the notices
                   // pushed in the tests below have mail.message at the top of the payload.
                   const Json store{{"mail.message", Json::array({notificationRecord(990001, "Report ready", partner)})},
                                    {"res.partner", Json::array()}};
                   standin.pushNotification(partner, "user_notification", {{"data", store}});
               },
               QStringLiteral("Report ready")}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(NotificationSync, ANoticeWithoutMessagesAsksForWhatIsNewerThanTheNewestHeld)
{
    // Fills the box so that there is a newest id to ask from. It comes before the route is
    // recorded, so that request 0 below is the sync's own.
    const auto newest = page();
    ASSERT_TRUE(newest);
    const qint64 newestHeld = newest->front().id;
    const auto received = bed.recordRoute(QStringLiteral("mail/notifications"),
                                          envelope({{"mail.message", Json::array({notificationRecord(newestHeld + 5, "Fetched", partnerId)})}}));
    bed.standin.pushNotification(partnerId, "user_notification", {{"mail.message", Json::array()}});
    ASSERT_TRUE(waitUntil([&] { return holds(newestHeld + 5); }));
    const Json params = Json::parse(received->at(0).body.toStdString()).at("params");
    EXPECT_EQ(params.at("after"), newestHeld);
    EXPECT_TRUE(params.at("before").is_null());
    EXPECT_EQ(params.at("limit"), 50);
    EXPECT_EQ(heldIds().size(), 51u);
}

TEST_F(NotificationSync, NoticesWithoutAWholeNumberIdAndNoticesOfOtherKindsChangeNothing)
{
    armFailure();
    const Json store{{"mail.message", Json::array({notificationRecord(880001, "Unseen", partnerId)})}};
    // Shared by the first four entries of the frame, so their ids are what sets them apart: a
    // text, a fraction, null and none at all.
    const Json notice{{"type", "user_notification"}, {"payload", store}};
    Json frame = Json::array({Json{{"id", "seven"}, {"message", notice}}, Json{{"id", 7.5}, {"message", notice}},
                              Json{{"id", nullptr}, {"message", notice}}, Json{{"message", notice}},
                              Json{{"id", 9001}, {"message", {{"type", "discuss.channel/new_message"}, {"payload", {{"id", 1}, {"data", store}}}}}},
                              Json{{"id", 9002}, {"message", {{"type", "sale.order/write"}, {"payload", {{"id", 1}}}}}}});
    bed.standin.pushFrame(partnerId, QString::fromStdString(frame.dump()));
    // A marker after them: once it is held, the notices before it were handled.
    notifications().notify(partnerId, "Marker", "<p>Marker</p>");
    ASSERT_TRUE(waitUntil([&] { return heldSubjects().contains(QStringLiteral("Marker")); }));
    // page() was not called in this test, so the box starts empty and the marker must be its only
    // message.
    EXPECT_EQ(heldSubjects(), QStringList({"Marker"}));
    EXPECT_FALSE(askedTheServerSinceArmed());
}

// A second person signed in on their own client against the same server.
class OtherClient {
public:
    explicit OtherClient(BusTestbed& bed)
    {
        // The same server as the fixture's, but with a config, storage and service of its own, so
        // that the two sign-ins do not mix.
        config->load({{QStringLiteral("RESEARCH_ERP"), bed.standin.baseUrl().toString()},
                      {QStringLiteral("MS_DB"), QString::fromStdString(bed.standin.databaseName())},
                      {QStringLiteral("TOKEN_VERIFICATION_KEY"), QString::fromLatin1(bed.standin.publicKeyPem())}},
                     bed.standin.dataDir());
        service = ResearchService::initialise({config, storage, bed.browser});
        const auto& account = standin::unverifiedDemoAccount();
        const Json session = await(service->authClient().login(
            {.login = QString::fromStdString(account.email), .password = Secret(QString::fromStdString(account.password))}));
        const User user = UserModel::fromJson(session);
        partnerId = user.partner.value().id;
        users->updateUser(user);
        box = await(boxes->openBox(BoxNames::notification, BoxContent::Personal)).value();
        local = std::make_shared<NotificationLocalDataSourceImpl>(box, std::make_shared<ManualClock>());
        auto socket = std::make_shared<AppSocketCubit>(AppSocketCubit::Dependencies{
            .research = service, .secureStorage = storage, .pushNotifications = bed.push, .users = users, .texts = {},
            .timings = BusTestbed::kFastTimings});
        // Comes last because the sync needs the box, socket and service prepared above, and
        // building it connects at once; hence the optional.
        client.emplace(std::move(socket), local,
                       std::make_shared<NotificationRepositoryImpl>(local, std::make_shared<NotificationRemoteDataSourceImpl>(service)));
    }

    std::vector<qint64> heldIds() { return idsOf(await(local->loadNotifications())); }

    std::shared_ptr<FakeSecureStore> secureStore = std::make_shared<FakeSecureStore>();
    std::shared_ptr<SecureStorageService> storage = std::make_shared<SecureStorageService>(secureStore);
    std::shared_ptr<AppConfig> config = std::make_shared<AppConfig>();
    std::shared_ptr<ResearchService> service;
    // Declared before boxes, whose initialiser reads its path. A directory apart from the
    // fixture's keeps the two people's boxes from sharing files.
    QTemporaryDir boxesDir;
    std::shared_ptr<BoxStore> boxes = std::make_shared<BoxStore>(boxesDir.path());
    std::shared_ptr<AppUserCubit> users = std::make_shared<AppUserCubit>(boxes);
    qint64 partnerId = 0;
    std::shared_ptr<Box> box;
    std::shared_ptr<NotificationLocalDataSourceImpl> local;
    // Declared last and so destroyed first, while the members it was built from are still there.
    std::optional<SyncedClient> client;
};

TEST_F(NotificationSync, ANoticeForOnePersonNeverReachesAnothersClient)
{
    OtherClient other(bed);
    ASSERT_TRUE(waitUntil([&] { return server().bus().connectionCount(other.partnerId) > 0; }));
    const qint64 mine = notifications().notify(partnerId, "For Amara", "<p>Yours.</p>").value().at("id").get<qint64>();
    const qint64 theirs = notifications()
                              .notify(other.partnerId, standin::translatedText("For Louis", "Pour Louis"), "<p>Yours.</p>")
                              .value()
                              .at("id")
                              .get<qint64>();
    ASSERT_TRUE(waitUntil([&] { return other.heldIds() == std::vector<qint64>{theirs}; }));
    ASSERT_TRUE(waitUntil([&] { return holds(mine); }));
    // Checked after both deliveries, so that the absence is not merely a notice still on its way.
    EXPECT_FALSE(holds(theirs));
    EXPECT_EQ(other.heldIds(), std::vector<qint64>{theirs});
    EXPECT_EQ(await(other.local->loadNotifications()).front().subject, QStringLiteral("Pour Louis")) << "in their language";
}

} // namespace
} // namespace velmora::test
