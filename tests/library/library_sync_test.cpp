// The library cache follows the server's bus: notices pushed by the stand-in over a real websocket make
// the sync service re-read what they name (which merges it into the box) or drop what was deleted.

#include "library_testbed.h"

#include "core/common/cubits/app_socket_cubit.h"
#include "core/data/base_local_db_keys.h"
#include "core/data/generate_hash.h"
#include "features/library/data/services/library_db_sync_service.h"

#include "bus/bus_hub.h"
#include "log_capture.h"

#include <algorithm>

namespace velmora::test {
namespace {

class LibrarySync : public LibraryTest {
protected:
    // Listening starts before the connect, so nothing that the socket emits on connecting can be
    // missed. Failures throw because gtest's fatal assertions cannot be used in a constructor.
    LibrarySync()
    {
        sync.startListening();
        await(socket->connect());
        if (!waitUntil([&] { return bed.standin.server().bus().connectionCount(partnerId) > 0; })) {
            throw std::runtime_error("the bus did not connect");
        }
    }

    bool holds(const QString& key, qint64 id)
    {
        const std::vector<qint64> ids = heldIds(key);
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    // The first page of courses as the learning hub reads it.
    void readTheHub()
    {
        // Throwing ends the calling test, whereas a fatal assertion in this helper would merely
        // return to it and let it go on with an empty box.
        if (!await(repository->getCourses(Json::array(), false, 25, 0))) {
            throw std::runtime_error("the courses could not be read");
        }
    }

    // The order of members matters: the socket is declared before the service and so outlives it.
    // The base class has already filled the repository and the local source in its constructor
    // when these are built.
    std::unique_ptr<AppSocketCubit> socket = bed.makeCubit();
    // The service wants a shared pointer, but the unique pointer above stays the owner. The empty
    // deleter keeps the socket from being deleted twice.
    LibraryDBSyncService sync{{.socket = std::shared_ptr<AppSocketCubit>(socket.get(), [](AppSocketCubit*) {}),
                               .repository = repository,
                               .local = local}};
};

TEST_F(LibrarySync, ACourseWriteAsksForThatCourseOnlyMergesItAndSendsTheNextHubReadToTheServer)
{
    readTheHub();
    // A copy of a cached record has the fields a course needs to be parsed, so changing the id and
    // the name is enough to make a new one.
    Json course = held(LibraryLocalDataSource::kCoursesKey)[0];
    course["id"] = 42;
    course["display_name"] = "Writing with data";
    // The recording starts after the hub's read, so the list counts just the requests that the
    // notice causes.
    const auto received = bed.recordRoute(QStringLiteral("dataset/call_kw"), envelope({{"length", 1}, {"records", {course}}}));

    bed.standin.pushNotification(partnerId, "slide.channel/write", {{"id", 42}});
    ASSERT_TRUE(waitUntil([&] { return holds(LibraryLocalDataSource::kCoursesKey, 42); }));
    EXPECT_EQ(heldIds(LibraryLocalDataSource::kCoursesKey).front(), 42) << "merged in its place, highest id first";
    // One request means that the notice led to a read of the named course and not to a second read
    // of the page.
    ASSERT_EQ(received->size(), 1u);
    const Json kwargs = Json::parse(received->at(0).body.toStdString()).at("params").at("kwargs");
    EXPECT_EQ(kwargs.at("domain"), Json::array({Json::array({"id", "=", 42})}));
    EXPECT_EQ(kwargs.at("limit"), 1);
    EXPECT_EQ(kwargs.at("offset"), 0);

    // The key beside the list holds the hash of the query last saved. It now stands for id 42,
    // offset 0, limit 1 and no longer for the hub's empty domain with limit 25, so the box cannot
    // answer the hub's query and the offline read fails.
    const Json singleId = Json{{"domain", Json::array({Json::array({"id", "=", 42})})}, {"offset", 0}, {"limit", 1}};
    EXPECT_EQ(held(BaseLocalDbKeys::lastDomain(LibraryLocalDataSource::kCoursesKey)), generateHash(singleId).value().toStdString());
    offline([&] { EXPECT_FALSE(await(repository->getCourses(Json::array(), false, 25, 0))) << "the hub's next read is the server's"; });
}

TEST_F(LibrarySync, AnUnlinkRemovesEachCourseWithoutARequest)
{
    readTheHub();
    const std::vector<qint64> before = heldIds(LibraryLocalDataSource::kCoursesKey);
    // An empty answer is set up so that a re-read, if one were made, would show in the recorded
    // list.
    const auto received = bed.recordRoute(QStringLiteral("dataset/call_kw"), envelope({{"length", 0}, {"records", Json::array()}}));

    bed.standin.pushNotification(partnerId, "slide.channel/unlink", {{"ids", {before[0], before[1]}}});
    ASSERT_TRUE(waitUntil([&] { return heldIds(LibraryLocalDataSource::kCoursesKey).size() == before.size() - 2; }));
    // The two ids come from the front, so the rest must be the old list from its third entry on,
    // in unchanged order.
    EXPECT_EQ(heldIds(LibraryLocalDataSource::kCoursesKey), std::vector<qint64>(before.begin() + 2, before.end()));
    EXPECT_TRUE(received->empty());
    offline([&] {
        // A deletion leaves the saved query hash alone, unlike the merge after a write. The same
        // query is therefore answered from the box: 25 courses less 2 gives 23.
        const auto cached = await(repository->getCourses(Json::array(), false, 25, 0));
        ASSERT_TRUE(cached) << "the hub's query still stands";
        EXPECT_EQ(cached->courses.size(), 23u) << "without the deleted courses";
    });
}

TEST_F(LibrarySync, ATemplateWhoseFileWasRemovedIsDropped)
{
    ASSERT_TRUE(await(repository->getTemplates(Json::array(), 25, 0)));
    const qint64 gone = heldIds(LibraryLocalDataSource::kTemplatesKey).front();
    // The last template is the control: a service that emptied the whole list would pass the wait
    // below but fail on this one.
    const qint64 kept = heldIds(LibraryLocalDataSource::kTemplatesKey).back();

    // The stand-in announces the write on the bus; the re-read no longer finds the template.
    records().write("research.template", {gone}, {{"document_binary_content", false}});
    ASSERT_TRUE(waitUntil([&] { return !holds(LibraryLocalDataSource::kTemplatesKey, gone); }));
    EXPECT_TRUE(holds(LibraryLocalDataSource::kTemplatesKey, kept));
}

TEST_F(LibrarySync, AGuidelineAndTheCategoriesChangedOnTheServerAreReadAgain)
{
    ASSERT_TRUE(await(repository->getTemplateCategories(false)));
    const qint64 category = heldIds(LibraryLocalDataSource::kTemplateCategoriesKey).front();
    records().write("research.template.category", {category}, {{"name", "Theses and dissertations"}});
    ASSERT_TRUE(waitUntil([&] { return held(LibraryLocalDataSource::kTemplateCategoriesKey)[0]["name"] == "Theses and dissertations"; }));

    const qint64 institute = records().create("academic.institute", {{"name", "Université du Mungo"},
                                                                     {"image_1920", false},
                                                                     {"guideline_binary_content", "JVBERi0="}});
    // This test reads no guidelines itself, so the key may hold null at first. Iterating over null
    // JSON yields nothing, and heldIds then returns an empty list.
    ASSERT_TRUE(waitUntil([&] { return holds(LibraryLocalDataSource::kGuidelinesKey, institute); }));
    records().unlink("academic.institute", {institute});
    EXPECT_TRUE(waitUntil([&] { return !holds(LibraryLocalDataSource::kGuidelinesKey, institute); }));
}

// One notice that cannot be read is logged; the others of its frame are handled all the same.
TEST_F(LibrarySync, ABatchWhoseSecondNoticeHasNoPayloadStillHandlesTheOthers)
{
    readTheHub();
    const std::vector<qint64> before = heldIds(LibraryLocalDataSource::kCoursesKey);
    LogCapture log;
    // The two deletions stand on either side of a notice without payload and one of an unhandled
    // type. The list can shrink by two only if handling goes on past both.
    const Json frame = Json::array({
        {{"id", 900001}, {"message", {{"type", "slide.channel/unlink"}, {"payload", {{"ids", {before[0]}}}}}}},
        {{"id", 900002}, {"message", {{"type", "slide.channel/write"}}}},
        {{"id", 900003}, {"message", {{"type", "research/points_update"}, {"payload", {{"points", 3}}}}}},
        {{"id", 900004}, {"message", {{"type", "slide.channel/unlink"}, {"payload", {{"ids", {before[1]}}}}}}},
    });
    bed.standin.pushFrame(partnerId, QString::fromStdString(frame.dump()));
    ASSERT_TRUE(waitUntil([&] { return heldIds(LibraryLocalDataSource::kCoursesKey).size() == before.size() - 2; }));
    EXPECT_FALSE(holds(LibraryLocalDataSource::kCoursesKey, before[0]));
    EXPECT_FALSE(holds(LibraryLocalDataSource::kCoursesKey, before[1]));
    EXPECT_TRUE(log.contains(QStringLiteral("[LibraryDBSyncService] 🔥 [Exception] Error processing socket message")));
    EXPECT_TRUE(log.contains(QStringLiteral("❓ [Unhandled] Unhandled message type: research/points_update")));
}

// A notice names ids; the lines it leads to name ids too, never a record or a domain.
TEST_F(LibrarySync, ItsLinesNameIdsNeverRecords)
{
    readTheHub();
    LogCapture log;
    const qint64 course = heldIds(LibraryLocalDataSource::kCoursesKey).back();
    records().write("slide.channel", {course}, {{"total_views", 12345}});
    // The course is in the box before the write, so its id cannot tell when the re-read is done.
    // The log line for the save can.
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("saved to the local database")); }));
    for (const QString& line : log.lines()) {
        // The quoted id would appear if a record or a domain such as [["id","=",42]] were written
        // out as JSON, while a plain number in a sentence passes.
        EXPECT_FALSE(line.contains(QStringLiteral("image_1920")) || line.contains(QStringLiteral("iVBOR"))
                     || line.contains(QStringLiteral("\"id\"")))
            << line.toStdString();
    }
    EXPECT_TRUE(log.contains(QStringLiteral("Fetched course with ID %1").arg(course)));
}

} // namespace
} // namespace velmora::test
