// The notification list's server read against the stand-in: what the client sends, how "before" pages
// through the person's notifications, and that nobody reads another person's.

#include "notification_testbed.h"

#include "core/services/research/api/database_client.h"
#include "core/services/research/bus/parse_response_to_message.h"
#include "features/notification/domain/usecases/notification_use_cases.h"

#include "records/translated_text.h"

#include <set>

namespace velmora::test {
namespace {

class NotificationRemote : public NotificationTest {
protected:
    std::vector<qint64> serverPage(std::optional<qint64> after, std::optional<qint64> before, int limit)
    {
        return idsOf(parseResponseToMessage(await(remote->getNotifications(after, before, limit))));
    }
};

TEST_F(NotificationRemote, EachReadSendsTheDomainItsBoundsANullAroundAndItsLimit)
{
    // The recorded route answers with an empty list, so the reads succeed and only what was sent
    // matters.
    const auto received = bed.recordRoute(QStringLiteral("mail/notifications"), envelope({{"mail.message", Json::array()}}));
    GetNotification useCase(repository);
    ASSERT_TRUE(await(useCase.call({})));
    ASSERT_TRUE(await(useCase.call({.before = 120})));
    await(remote->getNotifications(7, std::nullopt, 1));
    ASSERT_EQ(received->size(), 3u);

    const Json domain = Json::array({Json::array({"message_type", "in", Json::array({"user_notification"})})});
    // The fields run before, after, limit, whereas getNotifications takes `after` first: the call
    // with (7, nullopt, 1) is the row {null, 7, 1}.
    const struct {
        Json before;
        Json after;
        int limit;
    } expected[] = {{nullptr, nullptr, 50}, {120, nullptr, 50}, {nullptr, 7, 1}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const Json params = Json::parse(received->at(i).body.toStdString()).at("params");
        EXPECT_EQ(params.at("domain"), domain);
        // at() throws on a missing key, so an unused bound has to be sent as an explicit null.
        EXPECT_EQ(params.at("before"), expected[i].before);
        EXPECT_EQ(params.at("after"), expected[i].after);
        EXPECT_TRUE(params.at("around").is_null());
        EXPECT_EQ(params.at("limit"), expected[i].limit);
    }
}

TEST_F(NotificationRemote, BeforePagesThroughOlderNotificationsNewestFirst)
{
    const int total = notifications().countOf(partnerId);
    ASSERT_EQ(total, 60) << "the demo person's notifications";
    std::vector<qint64> listed;
    std::optional<qint64> before;
    // Sixty at 25 a page come as 25, 25 and 10, and the fourth read is empty and ends the loop;
    // the cap stops it if `before` had no effect.
    for (int pages = 0; pages < 5; ++pages) {
        const auto ids = serverPage(std::nullopt, before, 25);
        if (ids.empty()) {
            break;
        }
        listed.insert(listed.end(), ids.begin(), ids.end());
        // Newest first makes the last id the oldest, and `before` leaves out that id itself.
        before = ids.back();
    }
    ASSERT_EQ(int(listed.size()), total);
    // Sorted when read backwards means newest first, but equal neighbours would pass that, so the
    // set checks for duplicates.
    EXPECT_TRUE(std::is_sorted(listed.rbegin(), listed.rend()) && std::set(listed.begin(), listed.end()).size() == listed.size())
        << "each page older than the last, none twice";

    // Ten are newer than listed[10]; with a limit of 3 the nearest are wanted, at places 7 to 9,
    // not the newest at 0 to 2.
    const auto newer = serverPage(listed[10], std::nullopt, 3);
    EXPECT_EQ(newer, std::vector<qint64>(listed.begin() + 7, listed.begin() + 10)) << "the three right above, newest first";
}

TEST_F(NotificationRemote, TheAnswerIsAMessageStoreInThePersonsLanguage)
{
    const Json message = notifications()
                             .notify(partnerId, standin::translatedText("Order S00040 received", "Commande S00040 reçue"),
                                     standin::translatedText("<p>We received it.</p>", "<p>Reçue.</p>"))
                             .value();
    // A limit of 1 gives the newest, which is the one just made.
    const std::vector<Message> read = parseResponseToMessage(await(remote->getNotifications(std::nullopt, std::nullopt, 1)));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].id, message.at("id").get<qint64>());
    EXPECT_EQ(read[0].subject, QStringLiteral("Order S00040 received"));
    EXPECT_EQ(read[0].body, QStringLiteral("<p>We received it.</p>"));
    EXPECT_EQ(read[0].messageType, QStringLiteral("user_notification"));
    ASSERT_TRUE(read[0].author);
    EXPECT_EQ(read[0].author->name, QStringLiteral("Velmora")) << "the author comes from the store's partners";
    EXPECT_FALSE(read[0].writeDate.isEmpty());
}

TEST_F(NotificationRemote, AnotherPersonsNotificationsAreNeverReturnedWhateverTheDomain)
{
    const qint64 other = otherPartner();
    std::set<qint64> theirs;
    for (int i = 0; i < 3; ++i) {
        theirs.insert(notifications().notify(other, "Payment received", "<p>Yours, not hers.</p>").value().at("id").get<qint64>());
    }
    const Json own = Json::array({Json::array({"message_type", "in", Json::array({"user_notification"})})});
    // From the client's own domain, an empty one and null to ones that name the other person,
    // widen the match with "or" or exclude the reader.
    const Json domains[] = {
        own,
        Json::array(),
        Json(nullptr),
        Json::array({Json::array({"partner_ids", "in", Json::array({other})})}),
        Json::array({Json::array({"res_id", "=", other})}),
        Json::array({"|", Json::array({"partner_ids", "in", Json::array({other})}), Json::array({"id", ">", 0})}),
        Json::array({"!", Json::array({"partner_ids", "in", Json::array({partnerId})})}),
        Json::array({Json::array({"partner_ids.name", "ilike", "Louis"})}),
    };
    for (const Json& domain : domains) {
        SCOPED_TRACE(domain.dump());
        // The set is sorted, so `before` one above its highest id leaves all three in range, and
        // `around` points right at one of them.
        for (const Json& bounds : {Json::object(), Json{{"after", 0}}, Json{{"before", *theirs.rbegin() + 1}},
                                  Json{{"around", *theirs.begin()}}}) {
            Json params = bounds;
            params["domain"] = domain;
            // More than the 60 + 3 that exist for the two, so a leaked one could not be hidden by
            // the limit.
            params["limit"] = 200;
            const std::vector<Message> read =
                parseResponseToMessage(await(bed.service->databaseClient().postStore(QStringLiteral("mail/notifications"), params)));
            for (const Message& message : read) {
                EXPECT_FALSE(theirs.contains(message.id)) << bounds.dump();
                // Checked besides the ids, so that a message of some third person would be noticed
                // as well.
                EXPECT_EQ(message.resId, partnerId);
            }
        }
    }
    // The person still gets all 60 of their own, so the loop did not pass just because the reads
    // came back empty.
    EXPECT_EQ(serverPage(std::nullopt, std::nullopt, 200).size(), 60u);
}

TEST_F(NotificationRemote, ADomainTheServerCannotReadIsRefused)
{
    // Not a list, an unknown field and an unknown operator: each has to be refused, not read as a
    // domain without conditions.
    for (const Json& domain : {Json("message_type"), Json::array({Json::array({"no_such_field", "=", 1})}),
                               Json::array({Json::array({"message_type", "near", "x"})})}) {
        SCOPED_TRACE(domain.dump());
        Json params{{"domain", domain}, {"limit", 5}};
        const Failure refused = failureOf(bed.service->databaseClient().postStore(QStringLiteral("mail/notifications"), params));
        EXPECT_EQ(refused.kind, FailureKind::ServerRefusal) << describe(refused).toStdString();
    }
}

} // namespace
} // namespace velmora::test
