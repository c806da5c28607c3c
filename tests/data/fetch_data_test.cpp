/*
 * Checks how a list read chooses between the box and the server, through fetchData and the typed
 * fetchCachedList. A test builds a FetchDataRequest whose remote fetch is a scripted coroutine,
 * awaits the result, then compares the answer, the count of server calls and what the box holds.
 * Time comes from a manual clock shared with the local data source, so a cached answer ages when
 * the test advances the clock. Many cases fill the box with one good fetch and then change
 * serverAnswer, so the ids that come back tell which side answered. The overlap and sign-out cases
 * hold a remote fetch open on a Gate while something else happens to the same box.
 */
#include "box_fixture.h"

#include "core/data/base_local_data_source_impl.h"
#include "core/data/base_local_db_keys.h"
#include "core/data/fetch_data.h"
#include "core/data/generate_hash.h"
#include "core/error/exceptions.h"
#include "failures.h"
#include "fakes/manual_clock.h"
#include "gate.h"
#include "log_capture.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::await;
using test::Gate;

// The slug prefixes the three bookkeeping keys (courses_domain, courses_last_offset,
// courses_last_update), while kRecords is the key of the list itself. The two texts are equal here
// but play separate parts, so neither constant can replace the other.
const QString kSlug = QStringLiteral("courses");
const QString kRecords = QStringLiteral("courses");

Json page(std::initializer_list<int> ids)
{
    // Starting from an array matters for an empty id list: a default Json would be null and not
    // [].
    Json records = Json::array();
    for (int id : ids) {
        records.push_back({{"id", id}, {"name", "Course " + std::to_string(id)}});
    }
    return records;
}

// Offset and state both enter the query's hash, so changing either one makes another query to the
// cache; the limit stays at 25.
Json queryAt(int offset, const char* state = "published")
{
    return {{"domain", Json::array({Json::array({"state", "=", state})})}, {"offset", offset}, {"limit", 25}};
}

// A repository's list read: the server answer is a list of course records kept under "courses".
class FetchDataTest : public test::BoxFixture {
protected:
    // The box has to be open before the data source is built on it. The clock exists already,
    // through its member initializer, so the source and the test share one clock.
    void SetUp() override
    {
        box = openBox(BoxNames::library);
        local = std::make_shared<BaseLocalDataSourceImpl>(box, clock);
    }

    using Remote = std::function<QCoro::Task<Json>()>;

    // A server that answers at once with whatever serverAnswer holds at the time.
    Remote server()
    {
        // The count rises when the coroutine body runs, not when the request is built, so
        // serverCalls measures real asks. The body reaches the fixture through the lambda's
        // captured this, so the lambda has to stay alive until the coroutine ends.
        return [this]() -> QCoro::Task<Json> {
            ++serverCalls;
            co_return serverAnswer;
        };
    }

    FetchDataRequest<Json> request(Json query, bool force = false, Remote remote = {})
    {
        // Designated initializers must keep the order in which FetchDataRequest declares its
        // fields. An empty remote falls back to server().
        return {
            .slug = kSlug,
            .localDataSource = local,
            .query = std::move(query),
            .force = force,
            .remoteFetch = remote ? std::move(remote) : server(),
            .cachedKeys = {kRecords},
            .localRead = [](BoxValues& values) -> std::optional<Json> {
                // A missing entry gives nullopt, which counts as a miss and sends the read to the
                // server. An entry holding an empty array is still a value and counts as an
                // answer.
                const auto records = values.find(kRecords);
                return records == values.end() ? std::nullopt : std::optional(std::move(records->second));
            },
            .localSave = [](const Json& courses, BoxBatch& batch) { batch.put(kRecords, courses); },
        };
    }

    // Waits for the whole fetch, so two calls of this helper never overlap. The overlap tests call
    // fetchData themselves and hold on to the tasks.
    Result<Json> fetch(Json query, bool force = false, Remote remote = {})
    {
        return await(fetchData(request(std::move(query), force, std::move(remote))));
    }

    // The three keys of the slug and its records, as the box holds them.
    Json stored()
    {
        Json all = Json::object();
        // A key the box lacks shows up as "<absent>", so a snapshot has the same four members
        // whatever the box holds and two snapshots can be compared whole.
        for (const QString& key : {BaseLocalDbKeys::lastDomain(kSlug), BaseLocalDbKeys::lastOffset(kSlug),
                                   BaseLocalDbKeys::lastUpdate(kSlug), kRecords}) {
            all[key.toStdString()] = test::held(*box, key);
        }
        return all;
    }

    std::shared_ptr<test::ManualClock> clock = std::make_shared<test::ManualClock>();
    std::shared_ptr<Box> box;
    std::shared_ptr<BaseLocalDataSourceImpl> local;
    Json serverAnswer = page({1, 2, 3});
    int serverCalls = 0;
};

TEST_F(FetchDataTest, FirstReadAsksTheServerAndRecordsTheQuery)
{
    // The offset is not zero, so the 25 expected under courses_last_offset must have come from the
    // query and cannot be a default.
    const auto result = fetch(queryAt(25));
    ASSERT_TRUE(result) << result.error().message.toStdString();
    EXPECT_EQ(*result, page({1, 2, 3}));
    EXPECT_EQ(serverCalls, 1);
    EXPECT_EQ(stored(), Json({{"courses_domain", generateHash(queryAt(25))->toStdString()},
                              {"courses_last_offset", 25},
                              {"courses_last_update", clock->currentMillis()},
                              {"courses", page({1, 2, 3})}}));
}

struct Age {
    // GoogleTest makes this the end of the test's name, so it must be unique in the suite and free
    // of spaces and punctuation.
    const char* name;
    std::chrono::milliseconds since;
    bool fromBox;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Age. Without it a failure would print the raw bytes of the struct.
void PrintTo(const Age& age, std::ostream* out)
{
    *out << age.name;
}

// Only WithParamInterface is added, because FetchDataTest already brings in testing::Test;
// TestWithParam would bring in that base a second time.
class FreshnessTest : public FetchDataTest, public ::testing::WithParamInterface<Age> {};

// Within the hour (an hour exactly included) the box answers; after it the server does.
TEST_P(FreshnessTest, SameQueryIsAnsweredFromTheBoxWithinTheHour)
{
    ASSERT_TRUE(fetch(queryAt(0)));
    // The server now holds other ids, so 1, 2, 3 in the second answer can only come from the box
    // and 4, 5 only from the server.
    serverAnswer = page({4, 5});
    clock->advance(GetParam().since);

    const auto result = fetch(queryAt(0));
    ASSERT_TRUE(result) << result.error().message.toStdString();
    EXPECT_EQ(*result, GetParam().fromBox ? page({1, 2, 3}) : page({4, 5}));
    EXPECT_EQ(serverCalls, GetParam().fromBox ? 1 : 2);
}

// The two middle cases pin the edge: an age of 3,600,000 ms is still answered from the box,
// 3,600,001 ms is not. Turning the comparison from inclusive to exclusive would break
// AfterExactlyAnHour alone.
INSTANTIATE_TEST_SUITE_P(Ages, FreshnessTest,
                         ::testing::Values(Age{"After59Minutes", 59min, true}, Age{"AfterExactlyAnHour", 60min, true},
                                           Age{"AfterAnHourAndOneMs", 60min + 1ms, false},
                                           Age{"After61Minutes", 61min, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FetchDataTest, ForceAsksTheServerWhateverTheAge)
{
    ASSERT_TRUE(fetch(queryAt(0)));
    serverAnswer = page({4, 5});
    // One minute is well within the hour, so without force the box would have answered. The step
    // also sets the new timestamp apart from the first, which lets the last check see that a
    // forced fetch renews it.
    clock->advance(1min);
    const auto result = fetch(queryAt(0), true);
    ASSERT_TRUE(result) << result.error().message.toStdString();
    EXPECT_EQ(*result, page({4, 5}));
    EXPECT_EQ(serverCalls, 2);
    EXPECT_EQ(stored()["courses_last_update"], clock->currentMillis());
}

TEST_F(FetchDataTest, QueryInAnotherMemberOrderIsAnsweredFromTheBox)
{
    ASSERT_TRUE(fetch(queryAt(0)));
    // Same members and values as queryAt(0) in another order. The hash is taken from key-sorted
    // text, so both queries share one hash and the second read finds its answer in the box.
    const Json reordered = Json::parse(R"({"limit": 25, "offset": 0, "domain": [["state", "=", "published"]]})");
    const auto result = fetch(reordered);
    ASSERT_TRUE(result) << result.error().message.toStdString();
    EXPECT_EQ(*result, page({1, 2, 3}));
    EXPECT_EQ(serverCalls, 1);
}

TEST_F(FetchDataTest, AnotherQueryAsksTheServerAndBecomesTheLastQuery)
{
    ASSERT_TRUE(fetch(queryAt(0)));
    serverAnswer = page({9});
    const auto result = fetch(queryAt(0, "draft"));
    ASSERT_TRUE(result) << result.error().message.toStdString();
    EXPECT_EQ(*result, page({9}));
    EXPECT_EQ(serverCalls, 2);
    // A slug keeps one hash, that of its latest query. Going back to the published query now would
    // therefore ask the server again, however recent the first fetch was.
    EXPECT_EQ(stored()["courses_domain"], generateHash(queryAt(0, "draft"))->toStdString());
}

TEST_F(FetchDataTest, FreshSlugWithNothingInTheBoxAsksTheServer)
{
    ASSERT_TRUE(fetch(queryAt(0)));
    // Removes the list but leaves hash, offset and timestamp, which still describe a fresh,
    // matching query. localRead then finds nothing, and that miss outweighs the freshness.
    ASSERT_TRUE(await(box->remove(kRecords)));
    serverAnswer = page({7});
    const auto result = fetch(queryAt(0));
    ASSERT_TRUE(result) << result.error().message.toStdString();
    EXPECT_EQ(*result, page({7}));
    EXPECT_EQ(serverCalls, 2);
}

TEST_F(FetchDataTest, EmptyListInTheBoxIsAnAnswer)
{
    serverAnswer = Json::array();
    ASSERT_TRUE(fetch(queryAt(0)));
    // If an empty list were taken for a miss, the second read would return this page and raise
    // serverCalls to 2.
    serverAnswer = page({7});
    const auto result = fetch(queryAt(0));
    ASSERT_TRUE(result) << result.error().message.toStdString();
    EXPECT_EQ(*result, Json::array());
    EXPECT_EQ(serverCalls, 1);
}

struct RemoteError {
    const char* name;
    // Called inside the remote coroutine and expected to throw there, the way a remote data source
    // reports a failure.
    std::function<void()> raise;
    // The sentence the screen shows for the failure.
    const char* shown;
};

void PrintTo(const RemoteError& error, std::ostream* out)
{
    *out << error.name;
}

class RemoteFailureTest : public FetchDataTest, public ::testing::WithParamInterface<RemoteError> {};

// A failed server fetch is a Failure, and the box keeps what it had. A list read shows every failure of
// the remote data source with the generic sentence.
TEST_P(RemoteFailureTest, LeavesTheBoxAsItWas)
{
    ASSERT_TRUE(fetch(queryAt(0)));
    // The snapshot includes the first fetch's timestamp, so the comparison at the end also shows
    // that a failed refresh does not make the old records look fresh again.
    const Json before = stored();
    // Past the hour the box no longer answers. Without this step the read would be a hit and raise
    // would never run.
    clock->advance(2h);
    const auto raise = GetParam().raise;
    const auto result = fetch(queryAt(0), false, [raise]() -> QCoro::Task<Json> {
        raise();
        // Not reached after a throw, but the co_return is what makes the lambda a coroutine, so
        // the exception travels through the task and not out of a plain call.
        co_return Json();
    });
    ASSERT_FALSE(result);
    EXPECT_EQ(test::shownText(result.error()), QString::fromUtf8(GetParam().shown)) << describe(result.error()).toStdString();
    EXPECT_EQ(stored(), before);
}

// The kind of the failure and its own text make no difference on the screen: "No such course",
// "Connection refused" and a plain std::runtime_error end in one sentence.
INSTANTIATE_TEST_SUITE_P(
    Errors, RemoteFailureTest,
    ::testing::Values(
        RemoteError{"ServerRefusal",
                    [] { throw ServerException(Failure{FailureKind::ServerRefusal, QStringLiteral("No such course")}); },
                    "Something went wrong. Please try again."},
        RemoteError{"Network",
                    [] { throw ServerException(Failure{FailureKind::Network, QStringLiteral("Connection refused")}); },
                    "Something went wrong. Please try again."},
        RemoteError{"OtherError", [] { throw std::runtime_error("Unexpected reply"); },
                    "Something went wrong. Please try again."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FetchDataTest, FailedFirstReadRecordsNothing)
{
    const auto result = fetch(queryAt(0), false, []() -> QCoro::Task<Json> {
        throw ServerException(Failure{FailureKind::ServerRefusal, QStringLiteral("boom")});
        co_return Json();
    });
    ASSERT_FALSE(result);
    // The three bookkeeping keys must be absent as well as the records, since a recorded hash and
    // time would describe an answer that never came.
    EXPECT_EQ(stored(), Json({{"courses_domain", "<absent>"},
                              {"courses_last_offset", "<absent>"},
                              {"courses_last_update", "<absent>"},
                              {"courses", "<absent>"}}));
}

// The records and the keys are written together: when the box cannot take them, the fetch fails.
TEST_F(FetchDataTest, FailedBoxWriteFailsTheFetchAndChangesNothing)
{
    ASSERT_TRUE(fetch(queryAt(0)));
    const Json before = stored();
    // The entry must be stale, otherwise the box would answer and the fetch would have nothing to
    // write.
    clock->advance(2h);
    serverAnswer = page({4});
    {
        test::OtherConnection other(store->filePath(BoxNames::library));
        // BEGIN IMMEDIATE takes SQLite's write lock at once. The fetch can still get its answer
        // from the server, but saving it meets the lock, and the caller receives the Cache failure
        // instead of page({4}).
        ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
        const auto result = fetch(queryAt(0));
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(),
                  (Failure{FailureKind::Cache, QStringLiteral("Cannot write to the box \"libraryBox\": database is locked")}));
    }
    EXPECT_EQ(stored(), before);
}

// A cached answer that cannot be read (written in an older form, or damaged text in the box) is a
// miss: logged, fetched again and cached anew, never a failure on the screen.
TEST_F(FetchDataTest, ACachedAnswerThatCannotBeReadIsFetchedAgain)
{
    ASSERT_TRUE(fetch(queryAt(0)));
    auto olderForm = request(queryAt(0));
    // Hash and timestamp still match and the clock has not moved, so this throw is the only thing
    // that sends the read to the server.
    olderForm.localRead = [](BoxValues&) -> std::optional<Json> { throw json::ReadError("\"name\" must be a text"); };
    serverAnswer = page({4});
    test::LogCapture log;
    EXPECT_EQ(await(fetchData(std::move(olderForm))), Result<Json>(page({4})));
    EXPECT_EQ(serverCalls, 2);
    EXPECT_TRUE(log.contains(QStringLiteral("[fetchData] The cached courses cannot be read (\"name\" must be a text)")));

    {
        test::OtherConnection other(store->filePath(BoxNames::library));
        // Cuts the stored text short through a second connection: [{"id": 4 lacks its closing
        // brackets. This time the JSON itself cannot be parsed, whereas above a reader refused
        // well-formed records.
        ASSERT_TRUE(other.exec("UPDATE entries SET value = '[{\"id\": 4' WHERE key = 'courses'"));
    }
    serverAnswer = page({5});
    EXPECT_EQ(fetch(queryAt(0)), Result<Json>(page({5})));
    EXPECT_EQ(serverCalls, 3);
    // The new page has replaced the damaged text, so the next read can be answered from the box
    // again.
    EXPECT_EQ(stored()["courses"], page({5}));
}

TEST_F(FetchDataTest, QueryWithAnOffsetThatIsNotAnIntegerFailsBeforeAskingTheServer)
{
    Json query = queryAt(0);
    // The offset is recorded as a number with the answer, so text in its place is refused before
    // the remote fetch runs and serverCalls stays at 0.
    query["offset"] = "ten";
    const auto result = fetch(query);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, QStringLiteral("\"offset\" must be an integer"));
    EXPECT_EQ(serverCalls, 0);
}

// Two fetches of one slug take turns: the second asks the server only after the first has stored its
// answer, so the box ends with the second query's records under the second query's hash.
TEST_F(FetchDataTest, OverlappingFetchesOfOneSlugTakeTurns)
{
    // The remote coroutines use gate and events by reference, so both fetches have to finish
    // before these locals go.
    Gate gate;
    QStringList events;
    auto first = fetchData(request(queryAt(0), false, [&]() -> QCoro::Task<Json> {
        events << QStringLiteral("first asks");
        co_await qCoro(&gate, &Gate::opened);
        events << QStringLiteral("first answered");
        co_return page({1, 2});
    }));
    // This query differs from the first, so the first one's records cannot answer it. It has to
    // reach the server, and that makes its turn visible in events.
    auto second = fetchData(request(queryAt(0, "draft"), false, [&]() -> QCoro::Task<Json> {
        events << QStringLiteral("second asks");
        co_return page({8, 9});
    }));

    // Nothing suspends between the "first asks" entry and the wait on the gate, so once the entry
    // is there the coroutine is listening. Opening the gate sooner could emit the signal with
    // nobody waiting for it.
    ASSERT_TRUE(test::waitUntil([&] { return !events.isEmpty(); }));
    QTest::qWait(50); // time for the second fetch to slip in, were it able to
    EXPECT_EQ(events, QStringList({QStringLiteral("first asks")}));

    gate.open();
    EXPECT_EQ(await(std::move(first)), Result<Json>(page({1, 2})));
    EXPECT_EQ(await(std::move(second)), Result<Json>(page({8, 9})));
    EXPECT_EQ(events, QStringList({QStringLiteral("first asks"), QStringLiteral("first answered"),
                                   QStringLiteral("second asks")}));
    EXPECT_EQ(stored()["courses"], page({8, 9}));
    EXPECT_EQ(stored()["courses_domain"], generateHash(queryAt(0, "draft"))->toStdString());
}

TEST_F(FetchDataTest, OverlappingFetchOfTheSameQueryIsAnsweredByTheFirst)
{
    Gate gate;
    auto first = fetchData(request(queryAt(0), false, [&]() -> QCoro::Task<Json> {
        // Counted by hand because this remote takes the place of server(). The second fetch uses
        // server(), so serverCalls covers both.
        ++serverCalls;
        co_await qCoro(&gate, &Gate::opened);
        co_return page({1, 2});
    }));
    // Waits for its turn, then finds the same hash and a fresh timestamp left by the first fetch.
    // Were the box consulted before the wait, it would still be empty and serverCalls would end at
    // 2.
    auto second = fetchData(request(queryAt(0)));
    ASSERT_TRUE(test::waitUntil([&] { return serverCalls == 1; }));
    gate.open();
    EXPECT_EQ(await(std::move(first)), Result<Json>(page({1, 2})));
    EXPECT_EQ(await(std::move(second)), Result<Json>(page({1, 2})));
    EXPECT_EQ(serverCalls, 1);
}

// Sign-out clears the box while a list is being fetched for the person leaving: the answer reaches its
// caller but is not cached, so the next person is not served it from the box.
TEST_F(FetchDataTest, AnAnswerThatArrivesAfterTheBoxWasClearedIsNotCached)
{
    Gate gate;
    auto inFlight = fetchData(request(queryAt(0), false, [&]() -> QCoro::Task<Json> {
        ++serverCalls;
        co_await qCoro(&gate, &Gate::opened);
        co_return page({1, 2});
    }));
    ASSERT_TRUE(test::waitUntil([&] { return serverCalls == 1; }));
    // The clear falls between asking the server and saving its answer. Waiting for serverCalls
    // first makes sure the fetch is already under way, so it began with the box as it was before.
    ASSERT_TRUE(await(box->clear()));
    gate.open();
    EXPECT_EQ(await(std::move(inFlight)), Result<Json>(page({1, 2})));

    EXPECT_EQ(stored(), Json({{"courses_domain", "<absent>"},
                              {"courses_last_offset", "<absent>"},
                              {"courses_last_update", "<absent>"},
                              {"courses", "<absent>"}}));
    serverAnswer = page({7});
    EXPECT_EQ(fetch(queryAt(0)), Result<Json>(page({7}))) << "the next person's read goes to the server";
    EXPECT_EQ(stored()["courses"], page({7})) << "and caches its own answer";
}

struct Course {
    qint64 id;
    QString name;
};

// Refuses a value that is not a map, or one without its id or name. fetchCachedList turns such a
// refusal of a cached record into a miss.
Course courseFromJson(const Json& json)
{
    json::expectMap(json, "a course");
    return {json::required<qint64>(json, "id"), json::required<QString>(json, "name")};
}

// Has to write the member names that courseFromJson reads; otherwise a list just cached would be a
// miss on the next read.
Json courseToJson(const Course& course)
{
    return {{"id", course.id}, {"name", course.name}};
}

// A repository's cached list in a few lines: the records come back typed from the box, and a cached
// record of an older form makes the list a miss.
TEST_F(FetchDataTest, ACachedListIsReadAndWrittenThroughItsModel)
{
    // Repeats one unforced request, so whatever differs between the calls comes from the state of
    // the box.
    const auto courses = [&] {
        return await(fetchCachedList<Course>({
            .slug = kSlug,
            .localDataSource = local,
            .query = queryAt(0),
            .force = false,
            .remoteFetch = [this]() -> QCoro::Task<std::vector<Course>> {
                ++serverCalls;
                co_return json::listOf(serverAnswer, courseFromJson);
            },
            .fromJson = courseFromJson,
            .toJson = courseToJson,
        }));
    };
    const auto names = [](const Result<std::vector<Course>>& list) {
        QStringList names;
        for (const Course& course : list.value()) {
            names << course.name;
        }
        return names;
    };
    EXPECT_EQ(names(courses()), QStringList({"Course 1", "Course 2", "Course 3"}));
    EXPECT_EQ(stored()["courses"], page({1, 2, 3}));
    EXPECT_EQ(names(courses()), QStringList({"Course 1", "Course 2", "Course 3"}));
    EXPECT_EQ(serverCalls, 1);

    // The record now has "title" where courseFromJson needs "name". The bookkeeping keys are
    // untouched and still fresh, so the rise of serverCalls from 1 to 2 is due to the unreadable
    // record alone.
    ASSERT_TRUE(await(box->set(kRecords, Json::array({{{"id", 1}, {"title", "Course 1"}}}))));
    EXPECT_EQ(names(courses()), QStringList({"Course 1", "Course 2", "Course 3"}));
    EXPECT_EQ(serverCalls, 2);
}

} // namespace
} // namespace velmora
