/*
 * Checks how points transactions, chat usage accounts and packages are read from server or cached
 * JSON and written back, then how an account sorts, compares and prints itself. The FormRow tables
 * pair an input with the JSON expected after writing; failingRow pairs a malformed input with text
 * expected in the error. An account nests the other two records, so its tests run their readers
 * and writers too. What it writes serves as the cache and must read back to the same history. The
 * sorting tests pass in a fixed time, so their results do not depend on the clock.
 */
#include "chat_samples.h"
#include "form_rows.h"

#include "core/common/models/chat_usage_model.h"
#include "core/common/models/package_model.h"
#include "core/common/models/research_points_history_model.h"

#include <QDebug>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

const auto kTransaction = formOf<ResearchPointsHistoryModel>();
const auto kUsage = formOf<ChatUsageModel>();
const auto kPackage = formOf<PackageModel>();

// Empty fields are lenient: a subscription of false becomes the text "false", a missing one
// becomes "", and an unreadable date becomes null. The direction must be exactly "increased" to
// count as one; a missing, capitalised or numeric direction is written like the sample's, which is
// a decrease. A date with an offset is converted to UTC, so 09:12:44.250+01:00 is written as
// 08:12:44.250Z, while a day alone becomes midnight without a zone. Points are strict: text or
// false fails instead of turning into zero, which would hide a wrong amount.
INSTANTIATE_TEST_SUITE_P(
    ResearchPointsHistory, FormRows,
    ::testing::Values(
        FormRow{"server transaction", kTransaction, samples::transaction(), samples::writtenTransaction()},
        FormRow{"bought points", kTransaction, Json{{"id", 12}, {"points", 5}, {"transaction_type", "increased"}},
                Json::parse(R"({"id": "12", "subscription_id": "", "points": 5.0, "reason": "",
                                "transaction_type": "increased", "create_date": null})")},
        FormRow{"false for empty", kTransaction,
                with(samples::transaction(), {{"id", nullptr}, {"subscription_id", false}, {"reason", nullptr}}),
                with(samples::writtenTransaction(),
                     {{"id", nullptr}, {"subscription_id", "false"}, {"reason", ""}})},
        FormRow{"no direction", kTransaction, without(samples::transaction(), {"transaction_type"}),
                samples::writtenTransaction()},
        FormRow{"misspelt direction", kTransaction, with(samples::transaction(), {{"transaction_type", "Increased"}}),
                samples::writtenTransaction()},
        FormRow{"direction that is a number", kTransaction,
                with(samples::transaction(), {{"transaction_type", 1}}), samples::writtenTransaction()},
        FormRow{"date that is no date", kTransaction, with(samples::transaction(), {{"create_date", "yesterday"}}),
                with(samples::writtenTransaction(), {{"create_date", nullptr}})},
        FormRow{"date with an offset", kTransaction,
                with(samples::transaction(), {{"create_date", "2026-11-30T09:12:44.250+01:00"}}),
                with(samples::writtenTransaction(), {{"create_date", "2026-11-30T08:12:44.250Z"}})},
        FormRow{"date in UTC", kTransaction, with(samples::transaction(), {{"create_date", "2026-11-30T09:12:44Z"}}),
                with(samples::writtenTransaction(), {{"create_date", "2026-11-30T09:12:44.000Z"}})},
        FormRow{"day only", kTransaction, with(samples::transaction(), {{"create_date", "2026-11-30"}}),
                with(samples::writtenTransaction(), {{"create_date", "2026-11-30T00:00:00.000"}})},
        failingRow("text points", kTransaction, with(samples::transaction(), {{"points", "25"}}),
                   "\"points\""),
        failingRow("false points", kTransaction, with(samples::transaction(), {{"points", false}}),
                   "\"points\"")),
    testName);

// An account may lack its keys altogether: an empty map gives zero points, no history and a null
// package. A key that is present with the wrong type fails instead, so a history sent as a map is
// not mistaken for an empty one. The folded account carries a transaction in server form and must
// come out with the cached form the sample already holds. A list entry that is a bare id has no
// key of its own to blame, so its error names the kind of record expected.
INSTANTIATE_TEST_SUITE_P(
    ChatUsage, FormRows,
    ::testing::Values(
        FormRow{"cached account", kUsage, samples::usage(), samples::usage()},
        FormRow{"folded server account", kUsage,
                with(samples::usage(), {{"points", 120}, {"history_ids", Json::array({samples::transaction()})},
                                        {"research_points_total", 500}}),
                with(samples::usage(), {{"points", 120.0}})},
        FormRow{"empty map", kUsage, Json::object(),
                Json::parse(R"({"points": 0.0, "history_ids": [], "research_points_total": 0.0, "package": null})")},
        failingRow("history as a map", kUsage, with(samples::usage(), {{"history_ids", Json::object()}}),
                   "\"history_ids\""),
        failingRow("transaction that is an id", kUsage, with(samples::usage(), {{"history_ids", Json::array({41})}}),
                   "points transaction"),
        failingRow("false package", kUsage, with(samples::usage(), {{"package", false}}),
                   "\"package\""),
        failingRow("text points", kUsage, with(samples::usage(), {{"points", "120"}}), "\"points\"")),
    testName);

// Null amounts read as zero, but a null description and null features stay null when written, so a
// plan without a feature list remains distinct from one whose list is empty. The slug is required,
// and the rank must be a number: "2" as text fails. A feature without a name fails the whole
// package.
INSTANTIATE_TEST_SUITE_P(
    Package, FormRows,
    ::testing::Values(
        FormRow{"server plan", kPackage, samples::package(), samples::package()},
        FormRow{"integer amounts", kPackage,
                with(samples::package(), {{"research_points", 500}, {"actual_price", 25}, {"offered_price", 20},
                                          {"discount_percent", 20}}),
                samples::package()},
        FormRow{"null for defaults", kPackage,
                with(samples::package(), {{"description", nullptr}, {"research_points", nullptr},
                                          {"actual_price", nullptr}, {"offered_price", nullptr},
                                          {"discount_percent", nullptr}, {"feature_ids", nullptr}}),
                with(samples::package(), {{"description", nullptr}, {"research_points", 0.0},
                                          {"actual_price", 0.0}, {"offered_price", 0.0},
                                          {"discount_percent", 0.0}, {"feature_ids", nullptr}})},
        failingRow("no slug", kPackage, without(samples::package(), {"slug"}), "\"slug\""),
        failingRow("text rank", kPackage, with(samples::package(), {{"rank", "2"}}), "\"rank\""),
        failingRow("false features", kPackage, with(samples::package(), {{"feature_ids", false}}),
                   "\"feature_ids\""),
        failingRow("feature without a name", kPackage,
                   with(samples::package(), {{"feature_ids", Json::array({Json{{"id", 1}}})}}),
                   "\"name\"")),
    testName);

// JSON comparison takes 120 and 120.0 as equal, so this asks for the stored number type instead.
// The inputs are integers at the account level and in the nested package, and each must turn into
// a real on the way through.
TEST(PointsRecords, AmountsAreWrittenAsReals)
{
    const Json usage = with(samples::usage(), {{"points", 120}, {"research_points_total", 500}});
    const Json written = ChatUsageModel::toJson(ChatUsageModel::fromJson(
        with(usage, {{"history_ids", Json::array({samples::transaction()})},
                     {"package", with(samples::package(), {{"actual_price", 25}})}})));
    EXPECT_TRUE(written["points"].is_number_float());
    EXPECT_TRUE(written["research_points_total"].is_number_float());
    EXPECT_TRUE(written["history_ids"][0]["points"].is_number_float());
    EXPECT_TRUE(written["package"]["actual_price"].is_number_float());
}

// Reads server transactions, writes the account and reads that back, as happens when a cached
// account is loaded. The three entries cover an increase, a decrease without a date and a time
// with an offset. The history is compared as a whole first; the checks after it pin the values,
// since two readings could agree and both be wrong.
TEST(ChatUsageRecord, CacheKeepsEveryTransactionsDirectionSubscriptionAndTime)
{
    const Json history = Json::array(
        {with(samples::transaction(), {{"id", 1}, {"transaction_type", "increased"}, {"subscription_id", 3}}),
         with(samples::transaction(), {{"id", 2}, {"subscription_id", false}, {"create_date", nullptr}}),
         with(samples::transaction(), {{"id", 3}, {"create_date", "2026-11-30T09:12:44+02:00"}})});
    const ChatUsage read = ChatUsageModel::fromJson(with(samples::usage(), {{"history_ids", history}}));
    const ChatUsage cached = ChatUsageModel::fromJson(ChatUsageModel::toJson(read));
    EXPECT_EQ(cached.history, read.history);
    EXPECT_EQ(cached.history[0].transactionType, PointType::increase);
    EXPECT_EQ(cached.history[0].subscriptionId, QStringLiteral("3"));
    EXPECT_EQ(cached.history[1].transactionType, PointType::decrease);
    EXPECT_EQ(cached.history[1].subscriptionId, QStringLiteral("false"));
    // A missing date must stay missing in the cache. Storing the time of reading instead would fix
    // the transaction at that moment.
    EXPECT_EQ(cached.history[1].createDate, std::nullopt);
    // 09:12:44 at +02:00 is 07:12:44 in UTC.
    EXPECT_EQ(cached.history[2].createDate, QDateTime(QDate(2026, 11, 30), QTime(7, 12, 44), Qt::UTC));
}

// The sample's time carries neither Z nor an offset, so its clock reading is kept and taken in the
// zone of the machine. Reading it as UTC would shift the transaction by the local offset.
TEST(ChatUsageRecord, ServerTimeWithoutAZoneIsLocalTime)
{
    const ResearchPointsHistory transaction = ResearchPointsHistoryModel::fromJson(samples::transaction());
    ASSERT_TRUE(transaction.createDate);
    EXPECT_EQ(*transaction.createDate, QDateTime(QDate(2026, 11, 30), QTime(9, 12, 44), Qt::LocalTime));
}

// The points are fixed, because the sorting tests look only at ids and times.
ResearchPointsHistory transactionAt(int id, std::optional<QDateTime> time)
{
    return ResearchPointsHistory{.id = QString::number(id), .points = 1.0, .createDate = std::move(time)};
}

// Reduces a list to its ids so that an order can be compared at a glance; a transaction without an
// id shows up as an empty string.
std::vector<QString> idsOf(const std::vector<ResearchPointsHistory>& transactions)
{
    std::vector<QString> ids;
    for (const auto& transaction : transactions) {
        ids.push_back(transaction.id.value_or(QString()));
    }
    return ids;
}

TEST(ChatUsageRecord, RecentTransactionsAreTheTenNewestWithUndatedOnesCountingAsNow)
{
    const QDateTime now(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC);
    ChatUsage usage;
    for (int day = 1; day <= 11; ++day) { // ids 1..11, one day apart, oldest first
        // Day 1 falls eleven days before now and day 11 one day before, so a higher id is a newer
        // transaction.
        usage.history.push_back(transactionAt(day, now.addDays(day - 12)));
    }
    usage.history.push_back(transactionAt(12, std::nullopt));

    // Of the twelve transactions the undated one counts as now and comes first, followed by ids 11
    // down to 3. Ids 1 and 2 are the oldest and fall outside the ten. The stored history is oldest
    // first, so sorting it in place would show in the checks below.
    const std::vector<ResearchPointsHistory> recent = usage.recentTransactions(now);

    EXPECT_EQ(idsOf(recent), (std::vector<QString>{QStringLiteral("12"), QStringLiteral("11"), QStringLiteral("10"),
                                                   QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("7"),
                                                   QStringLiteral("6"), QStringLiteral("5"), QStringLiteral("4"),
                                                   QStringLiteral("3")}));
    EXPECT_EQ(usage.history.size(), 12u) << "the account's own history is left as it was";
    EXPECT_EQ(usage.history.front().id, QStringLiteral("1"));
}

// The undated transaction stands at now itself, between one 60 seconds ahead and one 60 seconds
// behind, which gives the order 2, 1, 3. Future times are therefore kept as they are and not
// pulled back to now.
TEST(ChatUsageRecord, AFutureTransactionSortsAboveAnUndatedOne)
{
    const QDateTime now(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC);
    const ChatUsage usage{.history = {transactionAt(1, std::nullopt), transactionAt(2, now.addSecs(60)),
                                      transactionAt(3, now.addSecs(-60))}};
    EXPECT_EQ(idsOf(usage.recentTransactions(now)),
              (std::vector<QString>{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_TRUE(ChatUsage{}.recentTransactions(now).empty());
}

TEST(ChatUsageRecord, AccountsWithTheSameBalanceAreEqual)
{
    const ChatUsage read = ChatUsageModel::fromJson(samples::usage());
    // The account that was read has one transaction and the one built here has none, yet they are
    // equal: the history does not take part in equality. Code that must notice a new transaction
    // has to compare the histories itself. The next check shows the reverse, where the same
    // history with another balance is unequal.
    EXPECT_EQ(read, (ChatUsage{.points = 120.5}));
    EXPECT_NE(read, (ChatUsage{.points = 120.0, .history = read.history}));
}

TEST(ChatUsageRecord, TextFormGivesTheBalanceAndTheHistoryLength)
{
    QString text;
    // The temporary QDebug is destroyed at the end of this statement, which flushes its output, so
    // the text is complete before it is compared.
    QDebug(&text).nospace() << ChatUsageModel::fromJson(samples::usage());
    EXPECT_EQ(text, QStringLiteral("ChatUsage(points: 120.5, historyCount: 1)"));
}

} // namespace
} // namespace velmora::test
