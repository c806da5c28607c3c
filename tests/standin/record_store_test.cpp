/*
 * Tests the record store directly on an SQLite file, without a server or access rules: records are
 * created, written, found, listed and unlinked as JSON. A clock that the tests move by hand makes
 * the dates predictable. Listeners hear of a change once it is committed, so a failed transaction
 * must leave neither a record nor a notice behind.
 */
#include "clock.h"
#include "records/record_store.h"
#include "rpc_error.h"
#include "storage/sqlite_database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora::standin {
namespace {

class RecordStoreTest : public ::testing::Test {
protected:
    QString path() const { return QDir(dir_.path()).filePath(QStringLiteral("records.sqlite")); }

    // The order of these members matters. The database path comes from the directory, and the
    // store is built on the database and the clock, so each must exist before the next.
    // Destruction runs backwards, which closes the database before its directory is removed.
    QTemporaryDir dir_;
    Clock clock_;
    SqliteDatabase database_{path()};
    RecordStore store_{database_, clock_};
};

TEST_F(RecordStoreTest, CreatesWritesAndReadsRecordsThatSurviveReopening)
{
    const RecordId id = store_.create("res.country", {{"name", "Kenya"}, {"code", "KE"}});
    const std::string created = store_.now();
    // Without this step both dates could be the same, and the test couldn't tell whether the write
    // had changed write_date.
    clock_.advance(90);
    store_.write("res.country", {id}, {{"phone_code", 254}});
    const std::string written = store_.now();
    ASSERT_NE(created, written);

    // A second connection to the same file sees only what was really stored, not what the first
    // store may hold in memory.
    SqliteDatabase reopenedDatabase(path());
    RecordStore reopened(reopenedDatabase, clock_);
    const auto record = reopened.find("res.country", id);
    ASSERT_TRUE(record);
    // The write adds its field and keeps the others. The creation date stays and only write_date
    // moves on.
    EXPECT_EQ(*record, Json({{"id", id},
                             {"name", "Kenya"},
                             {"code", "KE"},
                             {"create_date", created},
                             {"write_date", written},
                             {"phone_code", 254}}));
    EXPECT_EQ(created.size(), std::string("2025-03-01 10:00:00").size());
}

TEST_F(RecordStoreTest, IdsAreNeverReusedAfterAnUnlink)
{
    RecordStore& store = store_;
    const RecordId first = store.create("slide.tag", {{"name", "Ethics"}});
    // Removes the newest record, the case where taking the highest id plus one would hand out the
    // same id again.
    store.unlink("slide.tag", {first});
    const RecordId second = store.create("slide.tag", {{"name", "Methods"}});
    EXPECT_GT(second, first);
    EXPECT_FALSE(store.find("slide.tag", first));
    EXPECT_EQ(store.all("slide.tag").size(), 1u);
}

TEST_F(RecordStoreTest, WritingAMissingRecordChangesNothing)
{
    RecordStore& store = store_;
    const RecordId id = store.create("slide.tag", {{"name", "Ethics"}});
    // The first id exists and the second doesn't. The write must fail as a whole, leaving the
    // existing record as it was.
    EXPECT_THROW(store.write("slide.tag", {id, id + 10}, {{"name", "Changed"}}), RpcError);
    EXPECT_EQ(store.find("slide.tag", id)->at("name"), "Ethics");
}

TEST_F(RecordStoreTest, AnnouncesEachCommittedChangeWithTheRecordsConcerned)
{
    RecordStore& store = store_;
    std::vector<std::string> heard;
    std::vector<Json> records;
    store.onChange([&](const RecordChange& change) {
        const char* operation = change.operation == RecordOperation::Create  ? "create"
                                : change.operation == RecordOperation::Write ? "write"
                                                                             : "unlink";
        heard.push_back(change.model + "/" + operation + " " + Json(change.ids).dump());
        records.push_back(change.records.front());
    });
    const RecordId id = store.create("sale.order", {{"name", "S0001"}, {"partner_id", 7}});
    store.write("sale.order", {id}, {{"state", "sale"}});
    // Unlike a write, an unlink passes over an id that doesn't exist: only the real record is
    // removed and announced.
    store.unlink("sale.order", {id, id + 1});
    EXPECT_EQ(heard, (std::vector<std::string>{"sale.order/create [" + std::to_string(id) + "]",
                                               "sale.order/write [" + std::to_string(id) + "]",
                                               "sale.order/unlink [" + std::to_string(id) + "]"}));
    EXPECT_EQ(records.back().at("partner_id"), 7); // an unlink tells what the record was
}

TEST_F(RecordStoreTest, AFailedTransactionStoresAndAnnouncesNothing)
{
    RecordStore& store = store_;
    int announced = 0;
    store.onChange([&](const RecordChange&) { ++announced; });
    // The create inside succeeds before the exception, so both the stored record and its waiting
    // notice have to be dropped. The exception itself still reaches the caller.
    EXPECT_THROW(store.transaction([&] {
        store.create("slide.tag", {{"name", "Ethics"}});
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_TRUE(store.all("slide.tag").empty());
    EXPECT_EQ(announced, 0);
}

} // namespace
} // namespace velmora::standin
