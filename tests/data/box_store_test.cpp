/*
 * Exercises the key-value store that keeps each box in an SQLite file of its own. Tests open boxes
 * through the fixture, wait for each asynchronous call with await, and look at single keys with
 * test::held, which gives kAbsent for a key that holds nothing and a text for a failed read. To
 * reach states the store would not make itself, they lock or change the box file through a second
 * SQLite connection or plain file writes. Damage is expected to cost only the box it is in: the
 * old file is set aside and an empty box takes over.
 */
#include "box_fixture.h"

#include "core/data/box_names.h"
#include "log_capture.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::await;

// Every permission bit of group and others. A path is for the owner only when its permissions
// masked with this leave nothing.
constexpr auto kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
    | QFile::WriteOther | QFile::ExeOther;

using BoxStoreTest = test::BoxFixture;

// Every kind of value, written and read back after the file was closed and opened again.
TEST_F(BoxStoreTest, ValuesComeBackAsTheyWentInAfterReopening)
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it would come back changed if
    // integers were read as reals. The last object has its members out of alphabetical order to
    // show that they are not sorted.
    const std::vector<Json> values = {
        Json("Bonjour, 世界 🌍"),
        Json(""),
        Json(42),
        Json(-7),
        Json(std::int64_t(9'007'199'254'740'993)),
        Json(1.0), // a real stays a real
        Json(0.1),
        Json(true),
        Json(false),
        Json(nullptr),
        Json::array({1, "two", 3.5, Json::array(), Json::object()}),
        Json::parse(R"({"zeta": 1, "alpha": {"nested_z": [1, {"b": 2, "a": 1}], "nested_a": null}, "mid": "x"})"),
    };
    {
        // The block drops this handle before the store closes, so the values below have to come
        // from the file.
        const auto box = openBox();
        for (size_t i = 0; i < values.size(); ++i) {
            ASSERT_TRUE(await(box->set(QStringLiteral("key %1").arg(i), values[i])));
        }
    }
    closeStore();
    const auto box = openBox();
    for (size_t i = 0; i < values.size(); ++i) {
        const auto stored = await(box->get(QStringLiteral("key %1").arg(i)));
        ASSERT_TRUE(stored);
        // The outer result tells whether the read worked, the inner optional whether the key
        // exists. That is how the stored null in the list differs from a missing key.
        ASSERT_TRUE(stored->has_value()) << i;
        // The text form shows member order and integer-or-real as well.
        EXPECT_EQ(**stored, values[i]) << i;
        // As numbers 1.0 and 1 compare equal, but they are written as "1.0" and "1", so only this
        // line catches a real that turned into an integer.
        EXPECT_EQ((*stored)->dump(), values[i].dump()) << i;
    }
}

TEST_F(BoxStoreTest, GetSetRemoveAndClear)
{
    const auto box = openBox();
    EXPECT_EQ(test::held(*box, QStringLiteral("missing")), test::kAbsent);

    ASSERT_TRUE(await(box->set(QStringLiteral("a"), 1)));
    // A second set replaces the value, even with one of another type.
    ASSERT_TRUE(await(box->set(QStringLiteral("a"), "replaced")));
    ASSERT_TRUE(await(box->set(QStringLiteral("b"), 2)));
    EXPECT_EQ(test::held(*box, QStringLiteral("a")), Json("replaced"));

    ASSERT_TRUE(await(box->remove(QStringLiteral("a"))));
    EXPECT_EQ(test::held(*box, QStringLiteral("a")), test::kAbsent);
    EXPECT_EQ(test::held(*box, QStringLiteral("b")), Json(2));

    ASSERT_TRUE(await(box->clear()));
    EXPECT_EQ(test::held(*box, QStringLiteral("b")), test::kAbsent);
}

TEST_F(BoxStoreTest, BatchWritesPutsAndRemovesTogether)
{
    const auto box = openBox();
    ASSERT_TRUE(await(box->set(QStringLiteral("old"), 1)));
    // The batch only collects changes; nothing reaches the box until write() takes it over.
    BoxBatch batch;
    batch.put(QStringLiteral("records"), Json::array({1, 2}));
    batch.put(QStringLiteral("count"), 2);
    batch.remove(QStringLiteral("old"));
    ASSERT_TRUE(await(box->write(std::move(batch))));
    EXPECT_EQ(test::held(*box, QStringLiteral("records")), Json(Json::array({1, 2})));
    EXPECT_EQ(test::held(*box, QStringLiteral("count")), Json(2));
    EXPECT_EQ(test::held(*box, QStringLiteral("old")), test::kAbsent);
}

// Another program holding the box: a batch fails as a whole with a clear message and changes nothing.
TEST_F(BoxStoreTest, BatchThatCannotBeWrittenChangesNothing)
{
    const auto box = openBox();
    ASSERT_TRUE(await(box->set(QStringLiteral("kept"), "before")));
    test::OtherConnection other(store->filePath(BoxNames::library));
    // Takes SQLite's write lock at once, without changing anything, so the box cannot write until
    // the ROLLBACK below.
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));

    BoxBatch batch;
    batch.put(QStringLiteral("kept"), "after");
    batch.put(QStringLiteral("new"), 1);
    const auto written = await(box->write(std::move(batch)));
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message, QStringLiteral("Cannot write to the box \"libraryBox\": database is locked"));

    ASSERT_TRUE(other.exec("ROLLBACK"));
    // Neither the replacement nor the new key may be there: a batch written in part would show in
    // one of these two lines.
    EXPECT_EQ(test::held(*box, QStringLiteral("kept")), Json("before"));
    EXPECT_EQ(test::held(*box, QStringLiteral("new")), test::kAbsent);
}

TEST_F(BoxStoreTest, BoxFileIsAnSqliteDatabaseInWalModeWithTheKeyValueTable)
{
    const auto box = openBox();
    ASSERT_TRUE(await(box->set(QStringLiteral("k"), Json::object({{"b", 1}, {"a", 2}}))));
    test::OtherConnection other(store->filePath(BoxNames::library));
    EXPECT_EQ(other.firstText("PRAGMA journal_mode"), QStringLiteral("wal"));
    // The value is stored as compact JSON text with b still before a.
    EXPECT_EQ(other.firstText("SELECT value FROM entries WHERE key = 'k'"), QStringLiteral(R"({"b":1,"a":2})"));
    // SQLite keeps the text of the CREATE statement, so even a changed column type or spacing in
    // the store's table shows here.
    EXPECT_EQ(other.firstText("SELECT sql FROM sqlite_schema WHERE name = 'entries'"),
              QStringLiteral("CREATE TABLE entries (key TEXT PRIMARY KEY, value TEXT)"));
}

TEST_F(BoxStoreTest, FolderAndFilesAreForTheOwnerOnly)
{
    // Two levels deep and not there yet, so opening the box has to create the folder too, with the
    // right permissions.
    const QString nested = folder.filePath(QStringLiteral("data/boxes"));
    BoxStore nestedStore(nested);
    const auto box = await(nestedStore.openBox(BoxNames::chat));
    ASSERT_TRUE(box);
    // In WAL mode SQLite keeps the -wal and -shm files beside the database while it is in use. The
    // write and the open box make sure that both exist when they are checked.
    ASSERT_TRUE(await((*box)->set(QStringLiteral("k"), 1)));
    const QString file = nestedStore.filePath(BoxNames::chat);
    for (const QString& path : {nested, file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")}) {
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        EXPECT_EQ(QFile::permissions(path) & kOthers, QFile::Permissions()) << path.toStdString();
    }
}

TEST_F(BoxStoreTest, OpeningANameTwiceGivesTheSameBox)
{
    // openedBox() only looks up and opens nothing, so it gives null until openBox() has been
    // called for that name.
    EXPECT_EQ(store->openedBox(BoxNames::service), nullptr);
    const auto first = openBox(BoxNames::service);
    const auto second = openBox(BoxNames::service);
    // Compares the pointers: both callers must share one object, not two boxes over the same file.
    EXPECT_EQ(first, second);
    EXPECT_EQ(store->openedBox(BoxNames::service), first);
    EXPECT_EQ(store->openedBox(BoxNames::payment), nullptr);
}

TEST_F(BoxStoreTest, NameThatIsNotAPlainWordIsRefused)
{
    // The name becomes part of the file name, so this one would lead out of the box folder. It has
    // to be refused before a file is made, which the last check looks for one level up.
    const auto opened = await(store->openBox(QStringLiteral("../outside")));
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().message, QStringLiteral("Invalid box name \"../outside\""));
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("../outside.box"))));
}

TEST_F(BoxStoreTest, ReadOnlyFolderGivesAClearFailure)
{
    // Everyone may still read and enter the folder, so the missing write permission is the only
    // thing that can stop the open.
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                                         | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    Result<std::shared_ptr<Box>> opened;
    {
        // Permission bits do not hold back root, so the open runs as an ordinary user. The block
        // ends that before the folder's permissions are restored.
        test::ActAsUnprivilegedUser unprivileged;
        opened = await(store->openBox(BoxNames::chat));
    }
    // Done before the assertions, because a failing ASSERT leaves the test at once and the folder
    // would stay read-only, which hinders its removal.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().message, QStringLiteral("Cannot open the box \"chatBox\": unable to open database file"));
    EXPECT_EQ(store->openedBox(BoxNames::chat), nullptr);
}

TEST_F(BoxStoreTest, FolderThatCannotBeCreatedGivesAClearFailure)
{
    // A plain file stands where the parent folder should be, so no folder can be made below it,
    // whatever the user's rights.
    QFile blocker(folder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    BoxStore blocked(blocker.fileName() + QStringLiteral("/boxes"));
    const auto opened = await(blocked.openBox(BoxNames::chat));
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().message, QStringLiteral("Cannot create the box folder %1").arg(blocked.folder()));
}

// A file that is not a readable box is moved aside and the box starts empty and usable.
struct DamagedFile {
    const char* name;
    // Called with the path of the box file while the store is closed.
    void (*damage)(const QString& path);
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of DamagedFile. It
// makes a failure show the name instead of raw bytes.
void PrintTo(const DamagedFile& file, std::ostream* out)
{
    *out << file.name;
}

// The text is 25 bytes long, so this leaves 5000 bytes without an SQLite header. Helpers like this
// one return void because ASSERT macros need it; a failed ASSERT leaves only the helper, not the
// test that called it.
void writeGarbage(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray("this is not a box at all\n").repeated(200));
}

void truncateToAFewPages(const QString& path)
{
    QFile file(path);
    // The file must be longer than 16384 bytes, so that the cut to 8292 below really removes
    // pages: two pages of 4096 stay, and 100 bytes of a third.
    ASSERT_GT(file.size(), 4 * 4096);
    ASSERT_TRUE(file.resize(2 * 4096 + 100));
}

void damageAPage(const QString& path)
{
    QFile file(path);
    // Opening for reading and writing keeps the contents; WriteOnly alone would empty the file.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Overwrites bytes 8192 to 12287, the third page. The header in the first page stays whole, so
    // the file still looks like a database at first sight.
    ASSERT_TRUE(file.seek(2 * 4096));
    file.write(QByteArray(4096, '\xA5'));
}

// The result is a sound SQLite file that simply is not a box: it has no entries table.
void makeAnotherProgramsDatabase(const QString& path)
{
    QFile::remove(path);
    test::OtherConnection other(path);
    ASSERT_TRUE(other.exec("CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('Ada')"));
}

// The header's schema format number garbled: SQLite answers "unsupported file format".
void garbleTheHeader(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Only bytes 44 to 47 change, so the text at the start that marks an SQLite file is still
    // right.
    ASSERT_TRUE(file.seek(44));
    file.write(QByteArray(4, '\xFF'));
}

// Our file, changed by another program into another shape.
void changeTheShape(const QString& path, const char* sql)
{
    // The connection closes when the helper returns, so the store later finds the change in the
    // file and no one else holding it.
    test::OtherConnection other(path);
    ASSERT_TRUE(other.exec(sql)) << sql;
}

void addATrigger(const QString& path)
{
    // The trigger puts every deleted row back, so remove() and clear() would seem to work and yet
    // leave the data in place.
    changeTheShape(path, "CREATE TRIGGER keep AFTER DELETE ON entries BEGIN INSERT INTO entries VALUES (old.key, old.value); END");
}

void addAColumn(const QString& path)
{
    // Rows can still be read by key and value, so reading alone would not show the difference; the
    // shape of the table has to be compared.
    changeTheShape(path, "ALTER TABLE entries ADD COLUMN extra TEXT DEFAULT 'x'");
}

void addAConstraint(const QString& path)
{
    // The new table is empty and takes texts of up to four characters. The test's later write of 1
    // would therefore succeed even in this file, so it is the search for the moved file that shows
    // the shape was refused.
    changeTheShape(path, "DROP TABLE entries; CREATE TABLE entries (key TEXT PRIMARY KEY, value TEXT CHECK (length(value) < 5))");
}

void addAView(const QString& path)
{
    // The entries table itself is untouched here; an additional view is enough for the file to be
    // refused.
    changeTheShape(path, "CREATE VIEW everything AS SELECT * FROM entries");
}

void dropTheTable(const QString& path)
{
    changeTheShape(path, "DROP TABLE entries; CREATE TABLE other (key TEXT)");
}

// The box fixture supplies the store and folder, the second base supplies GetParam().
class DamagedBoxTest : public test::BoxFixture, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedBoxTest, IsMovedAsideAndStartsEmpty)
{
    const QString path = store->filePath(BoxNames::project);
    {
        const auto box = openBox(BoxNames::project);
        BoxBatch batch;
        for (int i = 0; i < 200; ++i) {
            // 200 records with bodies of 200 characters come to more than 40000 bytes, which is
            // enough for the truncation to have pages to cut and for the third page to be in use.
            batch.put(QStringLiteral("record %1").arg(i), Json::object({{"id", i}, {"body", std::string(200, 'x')}}));
        }
        ASSERT_TRUE(await(box->write(std::move(batch))));
    }
    // SQLite moves the write-ahead log into the main file when the last connection closes, so the
    // damage below hits a complete file.
    closeStore();
    GetParam().damage(path);

    // Has to exist before the box is opened, since the message is logged during the open.
    test::LogCapture log;
    const auto box = openBox(BoxNames::project);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(test::held(*box, QStringLiteral("record 1")), test::kAbsent);
    // The box must also be writable, not merely look empty.
    ASSERT_TRUE(await(box->set(QStringLiteral("after"), 1)));
    EXPECT_EQ(test::held(*box, QStringLiteral("after")), Json(1));

    // The old file is kept under a new name, not deleted, and exactly one such copy may appear.
    const auto aside = QDir(folder.path()).entryList({QStringLiteral("projectBox.box.damaged-*")}, QDir::Files);
    EXPECT_EQ(aside.size(), 1) << aside.join(' ').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[BoxStore] Box projectBox could not be read")));
}

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores, so a new case needs a name without spaces.
INSTANTIATE_TEST_SUITE_P(Files, DamagedBoxTest,
                         ::testing::Values(DamagedFile{"Garbage", writeGarbage},
                                           DamagedFile{"Truncated", truncateToAFewPages},
                                           DamagedFile{"DamagedPage", damageAPage},
                                           DamagedFile{"AnotherProgramsDatabase", makeAnotherProgramsDatabase},
                                           DamagedFile{"GarbledHeader", garbleTheHeader},
                                           DamagedFile{"Trigger", addATrigger},
                                           DamagedFile{"OtherColumn", addAColumn},
                                           DamagedFile{"Constraint", addAConstraint},
                                           DamagedFile{"View", addAView},
                                           DamagedFile{"OtherTable", dropTheTable}),
                         [](const auto& info) { return std::string(info.param.name); });

// A value nested a million levels deep (a tampered file) is refused like any text from outside, not read
// into a value whose copy would overflow the stack: that read fails, the box starts again empty, and
// the other boxes keep what they hold.
TEST_F(BoxStoreTest, ValueNestedTooDeeplyEmptiesOnlyItsBox)
{
    {
        const auto project = openBox(BoxNames::project);
        // The second box is there to show at the end that damage in one does not reach the other.
        const auto chat = openBox(BoxNames::chat);
        ASSERT_TRUE(await(project->set(QStringLiteral("deep"), 1)));
        ASSERT_TRUE(await(project->set(QStringLiteral("kept until read"), 2)));
        ASSERT_TRUE(await(chat->set(QStringLiteral("chat_channels"), Json::array({1, 2}))));
    }
    closeStore();
    {
        test::OtherConnection other(store->filePath(BoxNames::project));
        const int depth = 1'000'000;
        // A million opening and a million closing brackets form valid JSON of two million bytes,
        // so only the depth can be the reason to refuse it. The text is written past the store.
        ASSERT_TRUE(other.storeText(QStringLiteral("deep"), QByteArray(depth, '[') + QByteArray(depth, ']')));
    }

    test::LogCapture log;
    const auto project = openBox(BoxNames::project);
    // The open succeeds and other keys can be read, because the bad value is noticed only when it
    // is read itself.
    EXPECT_EQ(test::held(*project, QStringLiteral("kept until read")), Json(2));
    EXPECT_EQ(test::held(*project, QStringLiteral("deep")),
              Json("<failed: The box \"projectBox\" was damaged and has been emptied>"));
    EXPECT_TRUE(log.contains(QStringLiteral("[BoxStore] Box projectBox is damaged (unreadable value under \"deep\"")));
    // The same key that was readable above is gone now: the failed read emptied the whole box, not
    // just the one key.
    EXPECT_EQ(test::held(*project, QStringLiteral("kept until read")), test::kAbsent);
    ASSERT_TRUE(await(project->set(QStringLiteral("after"), 1)));
    EXPECT_EQ(test::held(*project, QStringLiteral("after")), Json(1));
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("projectBox.box.damaged-*")}, QDir::Files).size(), 1);

    // Opening both again shows that the replacement is a real file on disk and that the chat box
    // kept its value.
    closeStore();
    EXPECT_EQ(test::held(*openBox(BoxNames::project), QStringLiteral("after")), Json(1));
    EXPECT_EQ(test::held(*openBox(BoxNames::chat), QStringLiteral("chat_channels")), Json(Json::array({1, 2})));
}

// Damage found while the box is in use: that one call fails, and the box goes on empty.
TEST_F(BoxStoreTest, BoxDamagedWhileOpenIsMovedAsideAndGoesOnEmpty)
{
    const auto box = openBox(BoxNames::project);
    BoxBatch batch;
    for (int i = 0; i < 200; ++i) {
        batch.put(QStringLiteral("record %1").arg(i), Json::object({{"id", i}, {"body", std::string(200, 'x')}}));
    }
    ASSERT_TRUE(await(box->write(std::move(batch))));
    const QString path = store->filePath(BoxNames::project);
    {
        test::OtherConnection other(path);
        // The box is still open, so its records may be only in the write-ahead log. This moves
        // them into the main file and empties the log; otherwise SQLite could read good pages from
        // the log and miss the damage.
        ASSERT_TRUE(other.exec("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    damageAPage(path);

    test::LogCapture log;
    // The read that meets the damage must fail and not answer "absent", so that the caller can
    // tell lost data from a key never written.
    const auto read = await(box->get(QStringLiteral("record 150")));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message, QStringLiteral("The box \"projectBox\" was damaged and has been emptied"));
    EXPECT_TRUE(log.contains(QStringLiteral("[BoxStore] Box projectBox is damaged")));
    // The same handle goes on working; callers that hold the box need not open it again.
    EXPECT_EQ(test::held(*box, QStringLiteral("record 1")), test::kAbsent);
    ASSERT_TRUE(await(box->set(QStringLiteral("after"), 1)));
    EXPECT_EQ(test::held(*box, QStringLiteral("after")), Json(1));
}

// The way out for a box that cannot even be cleared (here: another program holds it).
TEST_F(BoxStoreTest, BoxThatCannotBeClearedIsDeletedAndRecreated)
{
    const auto box = openBox(BoxNames::notification);
    ASSERT_TRUE(await(box->set(QStringLiteral("private"), "chat of the previous user")));
    test::OtherConnection other(store->filePath(BoxNames::notification));
    // Held until the end of the test, so neither clear() nor any other write can get into this
    // file.
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));

    EXPECT_FALSE(await(box->clear()));
    // Works where clear() fails because the lock belongs to the old file. The new file has no lock
    // on it, so the set() below succeeds while the other connection is still open.
    ASSERT_TRUE(await(box->deleteAndRecreate()));
    EXPECT_EQ(test::held(*box, QStringLiteral("private")), test::kAbsent);
    ASSERT_TRUE(await(box->set(QStringLiteral("next"), 1)));
    EXPECT_EQ(test::held(*box, QStringLiteral("next")), Json(1));
}

TEST_F(BoxStoreTest, BoxesAreIndependentFiles)
{
    const auto chat = openBox(BoxNames::chat);
    const auto library = openBox(BoxNames::library);
    ASSERT_TRUE(await(chat->set(QStringLiteral("k"), "chat")));
    ASSERT_TRUE(await(library->set(QStringLiteral("k"), "library")));
    // Both boxes hold the same key, so a clear that reached too far would show in the library box.
    ASSERT_TRUE(await(chat->clear()));
    EXPECT_EQ(test::held(*chat, QStringLiteral("k")), test::kAbsent);
    EXPECT_EQ(test::held(*library, QStringLiteral("k")), Json("library"));
}

// The box file records the format of its values: a file of another format is emptied when it opens;
// one that recorded none (new, or older than the version) takes the current format and keeps its values.
TEST_F(BoxStoreTest, ABoxOfAnotherFormatVersionIsEmptiedWhenItOpens)
{
    // "stored" is the version put into the file, "opened" the one the store asks for, and "kept"
    // tells whether the value survives. SQLite gives 0 for a user_version never set, so 0 stands
    // for a file that recorded none.
    struct Case {
        const char* name;
        int stored;
        int opened;
        bool kept;
    };
    const Case cases[] = {
        {"same", 3, 3, true},
        {"older", 2, 3, false},
        {"newer", 4, 3, false},
        {"none recorded", 0, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = store->filePath(BoxNames::payment);
        // Each round starts without the file of the one before, whose version and values would
        // otherwise decide the outcome.
        QFile::remove(path);
        {
            const auto box = await(store->openBox(QStringLiteral("paymentBox"), BoxContent::Shared, 1));
            ASSERT_TRUE(box);
            ASSERT_TRUE(await((*box)->set(QStringLiteral("orders"), Json::array({1, 2}))));
        }
        closeStore();
        {
            test::OtherConnection other(path);
            ASSERT_TRUE(other.exec(QByteArray("PRAGMA user_version=" + QByteArray::number(c.stored)).constData()));
        }
        const auto box = await(store->openBox(BoxNames::payment, BoxContent::Shared, c.opened));
        ASSERT_TRUE(box);
        EXPECT_EQ(test::held(**box, QStringLiteral("orders")), c.kept ? Json::array({1, 2}) : test::kAbsent);
        test::OtherConnection other(path);
        // Whether the values were kept or not, the file now records the version it was opened
        // with: 2, 4 and 0 all become 3.
        EXPECT_EQ(other.firstText("PRAGMA user_version"), QString::number(c.opened));
        closeStore();
    }
}

// Several keys come back from one visit; keys that hold nothing are left out. A value we never wrote
// is damage: the box is emptied and the read fails, as one get() would.
TEST_F(BoxStoreTest, GetManyReadsSeveralKeysTogether)
{
    const auto box = openBox();
    ASSERT_TRUE(await(box->set(QStringLiteral("a"), 1)));
    ASSERT_TRUE(await(box->set(QStringLiteral("b"), Json::array({"x"}))));
    const auto values = await(box->getMany({QStringLiteral("a"), QStringLiteral("missing"), QStringLiteral("b")}));
    ASSERT_TRUE(values) << values.error().message.toStdString();
    // The key "missing" was asked for and must not appear, not even as a null.
    EXPECT_EQ(*values, (BoxValues{{QStringLiteral("a"), 1}, {QStringLiteral("b"), Json::array({"x"})}}));

    ASSERT_TRUE(await(box->set(QStringLiteral("broken"), 0)));
    {
        test::OtherConnection other(store->filePath(BoxNames::library));
        ASSERT_TRUE(other.exec("UPDATE entries SET value = '{not json' WHERE key = 'broken'"));
    }
    // The value under "a" is sound, but one damaged value fails the whole call; no partial result
    // comes back.
    const auto damaged = await(box->getMany({QStringLiteral("a"), QStringLiteral("broken")}));
    ASSERT_FALSE(damaged);
    EXPECT_EQ(damaged.error().kind, FailureKind::Cache);
    EXPECT_EQ(test::held(*box, QStringLiteral("a")), test::kAbsent);
}

// Read-modify-write in one transaction on the worker: concurrent updates never lose one another, a
// change that throws changes nothing, and none removes the key.
TEST_F(BoxStoreTest, UpdateIsOneReadModifyWrite)
{
    const auto box = openBox();
    // QCoro tasks start when they are made, so all twenty updates are under way before the first
    // is awaited.
    std::vector<QCoro::Task<Result<void>>> updates;
    for (int i = 0; i < 20; ++i) {
        updates.push_back(box->update(QStringLiteral("ids"), [i](std::optional<Json> ids) {
            // The first update finds no key and starts from an empty array. The number is captured
            // by value, as the function may run after its turn of the loop has ended.
            Json list = ids.value_or(Json::array());
            list.push_back(i);
            return std::optional<Json>(std::move(list));
        }));
    }
    for (auto& update : updates) {
        ASSERT_TRUE(await(std::move(update)));
    }
    // Had two updates read the same list, one number would be overwritten and fewer than 20 would
    // remain.
    EXPECT_EQ(test::held(*box, QStringLiteral("ids")).size(), 20u);

    // The exception comes back as a failed result of the Cache kind; it does not reach the caller
    // as a throw.
    const auto failed = await(box->update(QStringLiteral("ids"), [](std::optional<Json>) -> std::optional<Json> {
        throw std::runtime_error("merge failed");
    }));
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind, FailureKind::Cache);
    EXPECT_EQ(test::held(*box, QStringLiteral("ids")).size(), 20u);

    // Returning no value is the way to remove the key from inside an update.
    ASSERT_TRUE(await(box->update(QStringLiteral("ids"), [](std::optional<Json>) { return std::optional<Json>(); })));
    EXPECT_EQ(test::held(*box, QStringLiteral("ids")), test::kAbsent);
}

// A record kept under several keys: a transaction reads what it needs and writes a batch, all at once;
// concurrent ones never lose one another, a change that throws writes nothing, and a damaged value read on
// the way fails the call without a crash.
TEST_F(BoxStoreTest, ATransactionReadsAndWritesSeveralKeysAtOnce)
{
    const auto box = openBox();
    std::vector<QCoro::Task<Result<void>>> moves;
    for (int i = 0; i < 20; ++i) {
        // The function reads through the reader it is given and returns a batch, which is written
        // in the same transaction as the reads.
        moves.push_back(box->transact([i](const BoxReader& read) {
            const Json ids = read(QStringLiteral("ids")).value_or(Json::array());
            Json more = ids;
            more.push_back(i);
            BoxBatch batch;
            batch.put(QStringLiteral("ids"), more);
            // Written along with the list, so count and list length must agree after every move;
            // in the end both are 20.
            batch.put(QStringLiteral("count"), more.size());
            batch.put(QStringLiteral("item %1").arg(i), i);
            return batch;
        }));
    }
    for (auto& move : moves) {
        ASSERT_TRUE(await(std::move(move)));
    }
    EXPECT_EQ(test::held(*box, QStringLiteral("ids")).size(), 20u);
    EXPECT_EQ(test::held(*box, QStringLiteral("count")), Json(20));
    EXPECT_EQ(test::held(*box, QStringLiteral("item 19")), Json(19));

    const auto thrown = await(box->transact([](const BoxReader& read) -> BoxBatch {
        // A read comes first, so the exception strikes in the middle of a transaction that has
        // begun its work.
        read(QStringLiteral("ids"));
        throw std::runtime_error("merge failed");
    }));
    ASSERT_FALSE(thrown);
    EXPECT_EQ(thrown.error().kind, FailureKind::Cache);

    // What a read sees comes from one state of the box.
    auto seen = std::make_shared<std::vector<Json>>();
    // The results leave through a shared vector because read() itself returns only success or
    // failure. They are complete once the call has been awaited.
    ASSERT_TRUE(await(box->read([seen](const BoxReader& read) {
        for (const char* key : {"count", "missing", "item 0"}) {
            seen->push_back(read(QString::fromLatin1(key)).value_or(test::kAbsent));
        }
    })));
    EXPECT_EQ(*seen, (std::vector<Json>{20, test::kAbsent, 0}));

    {
        test::OtherConnection other(store->filePath(BoxNames::library));
        ASSERT_TRUE(other.exec("UPDATE entries SET value = '{not json' WHERE key = 'count'"));
    }
    const auto damaged = await(box->transact([](const BoxReader& read) {
        BoxBatch batch;
        // The fallback 0 is meant for a key that is absent. A damaged value must not be covered up
        // by it, so the call has to fail and "after" must not be written.
        batch.put(QStringLiteral("after"), read(QStringLiteral("count")).value_or(Json(0)));
        return batch;
    }));
    ASSERT_FALSE(damaged);
    EXPECT_EQ(damaged.error().kind, FailureKind::Cache);
    EXPECT_EQ(test::held(*box, QStringLiteral("after")), test::kAbsent);
    EXPECT_EQ(test::held(*box, QStringLiteral("ids")), test::kAbsent) << "the damaged box went on empty";
}

// A box that goes away while its calls are under way lets them finish: each caller still gets its
// answer, on its own thread, and the last write reaches the file.
TEST_F(BoxStoreTest, ABoxThatGoesAwayLetsItsCallsFinish)
{
    auto box = openBox();
    ASSERT_TRUE(await(box->set(QStringLiteral("a"), 1)));
    // The update is slow, so the box goes while it runs and the read waits behind it.
    auto update = box->update(QStringLiteral("a"), [](std::optional<Json> value) {
        QThread::msleep(50);
        return std::optional<Json>(value.value_or(0).get<int>() + 1);
    });
    auto read = box->get(QStringLiteral("a"));
    // Both calls are outstanding when the last handle here goes and the store closes.
    box.reset();
    closeStore();

    const QThread* caller = QThread::currentThread();
    // The task and the thread are passed as parameters because those are kept in the coroutine's
    // own frame, while captures would live only as long as the lambda object. The thread is
    // compared after the co_await, so this tests where the caller resumes.
    const auto updated = await([](QCoro::Task<Result<void>> task, const QThread* expected) -> QCoro::Task<bool> {
        const auto result = co_await std::move(task);
        co_return result && QThread::currentThread() == expected;
    }(std::move(update), caller));
    EXPECT_TRUE(updated);
    const auto value = await(std::move(read));
    ASSERT_TRUE(value);
    // The value was 1 and the slow update adds 1, so 2 shows that the read waited for the update
    // that was queued before it.
    EXPECT_EQ(value->value_or(test::kAbsent), Json(2));

    // Opened afresh, the box gives 2 from its file, so the write was not lost with the old handle.
    EXPECT_EQ(test::held(*openBox(), QStringLiteral("a")), Json(2));
}

} // namespace
} // namespace velmora
