// The library repository and its use cases over the library box and the stand-in: when the cache
// answers and with what, how server answers are merged into it, and what the use cases pass on.

#include "library_testbed.h"

#include "core/common/models/course_model.h"
#include "core/data/base_local_db_keys.h"
#include "core/data/box_batch.h"
#include "features/library/domain/usecases/library_use_cases.h"

#include <algorithm>
#include <chrono>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

// The helpers fix the arguments that seldom vary, so that a test shows just what it changes
// between two reads. They return the Result itself: a failed read is a value to check here, not an
// exception.
class LibraryCache : public LibraryTest {
protected:
    Result<CourseResponse> courses(int page, bool force = false, int limit = 25)
    {
        return await(repository->getCourses(Json::array(), force, limit, page));
    }

    // There is no force flag to pass: the repository's template read takes none, since the box
    // never answers it.
    Result<TemplateResponse> templates(int page = 0)
    {
        return await(repository->getTemplates(Json::array(), 25, page));
    }

    // Unforced on purpose, so the cache may answer. The country becomes part of the domain, and a
    // change of country is therefore a change of query.
    Result<GuidelineResponse> guidelines(const QString& country, int page)
    {
        return await(repository->getGuidelines(Json::array({Json::array({"country_id.code", "=", country})}), false, 25, page));
    }
};

TEST_F(LibraryCache, TheLastCoursePageReadIsAnsweredFromTheBoxForAnHour)
{
    const auto first = courses(0);
    ASSERT_TRUE(first) << describe(first.error()).toStdString();
    ASSERT_EQ(first->courses.size(), 25u);

    offline([&] {
        const auto cached = courses(0);
        ASSERT_TRUE(cached) << describe(failureIn(cached)).toStdString();
        EXPECT_EQ(namesOf(cached->courses), namesOf(first->courses));
        // The server's total was 28, but a cached answer reports the number of courses it holds.
        EXPECT_EQ(cached->length, 25);
        // This failed read and the next must not disturb what is cached; the read at exactly one
        // hour below still has to succeed after them.
        EXPECT_FALSE(courses(0, true)) << "a forced read asks the server";
        EXPECT_FALSE(courses(1)) << "another page asks the server";
        // The test's clock moves just when told to, so both sides of the limit can be hit exactly:
        // one hour is still fresh, one hour and a millisecond is not.
        clock->advance(1h);
        EXPECT_TRUE(courses(0)) << "an hour exactly is still fresh";
        clock->advance(1ms);
        EXPECT_FALSE(courses(0)) << "after an hour the server is asked";
    });
    // The same expired read succeeds once the server is back, so the failure above came from the
    // missing server and not from a damaged box.
    EXPECT_TRUE(courses(0));
}

// The box holds every course read, but a cached page holds only what that page's read returned, in
// the server's order: the list's next page is never a repeat of courses already shown.
TEST_F(LibraryCache, ACachedPageHoldsOnlyWhatItsQueryReturned)
{
    // Page 1 is read first, so the box already holds three other courses when page 0 arrives. Page
    // 0 is then the last query, and its cached answer must leave those three out.
    const auto page1 = courses(1);
    const auto page0 = courses(0);
    ASSERT_TRUE(page0 && page1);
    ASSERT_EQ(page0->courses.size(), 25u);
    ASSERT_EQ(page1->courses.size(), 3u);

    std::vector<qint64> ids;
    // Pointers to the two answers spare copying whole pages. The assertion above has made sure
    // that both exist before they are dereferenced.
    for (const auto* page : {&*page0, &*page1}) {
        for (const Course& course : page->courses) {
            ids.push_back(course.id);
        }
    }
    // Sorting through reverse iterators gives descending order, which is how the box keeps its
    // list. That differs from the order in which a page is answered.
    std::sort(ids.rbegin(), ids.rend());
    EXPECT_EQ(heldIds(LibraryLocalDataSource::kCoursesKey), ids) << "the box keeps every course read, highest id first";

    offline([&] {
        const auto cached = courses(0);
        ASSERT_TRUE(cached) << describe(failureIn(cached)).toStdString();
        EXPECT_EQ(namesOf(cached->courses), namesOf(page0->courses)) << "page 0's courses only, in their order";
        EXPECT_EQ(cached->length, 25);
    });

    // Page 0, page 1, page 0: the box answers only the last query, so the third read is the server's.
    ASSERT_TRUE(courses(1));
    // Page 0's courses are still in the box at this point, yet its read fails. What counts is the
    // last query, not whether the records happen to be held.
    offline([&] {
        const auto cached = courses(1);
        ASSERT_TRUE(cached);
        EXPECT_EQ(namesOf(cached->courses), namesOf(page1->courses));
        EXPECT_FALSE(courses(0)) << "the box knows only the last page read";
    });
}

TEST_F(LibraryCache, ANewerCopyReplacesTheCachedCourseAndTheOrderFollowsTheWriteDate)
{
    const auto first = courses(0);
    ASSERT_TRUE(first && !first->courses.empty());
    const std::vector<qint64> before = heldIds(LibraryLocalDataSource::kCoursesKey);
    // The last course of page 0 is the oldest of those 25, not of all 28. Moving it to the top
    // keeps the same 25 courses on the page, so the ids in the box should not change.
    const qint64 oldest = first->courses.back().id;
    records().write("slide.channel", {oldest}, {{"write_date", "2099-01-01 08:00:00"}, {"total_views", 99999}});

    // Has to be forced: within the hour an unforced read would be answered from the box with the
    // old copy.
    ASSERT_TRUE(courses(0, true));
    EXPECT_EQ(heldIds(LibraryLocalDataSource::kCoursesKey), before) << "replaced in place, nothing added";
    offline([&] {
        const auto cached = courses(0);
        ASSERT_TRUE(cached);
        ASSERT_FALSE(cached->courses.empty());
        // In the box this course keeps its place, since that list is ordered by id. The cached
        // answer puts it first because it follows the order of the server's last reply.
        EXPECT_EQ(cached->courses.front().id, oldest) << "the newest write date comes first";
        EXPECT_EQ(cached->courses.front().totalViews, 99999);
    });
}

// The merge of newer records into the cached list, as it is written to the box.
TEST(LibraryMerge, ANewerRecordReplacesItsIdAndNewIdsAreAddedHighestFirst)
{
    // The courses differ in id and name alone, so the name tells which copy of an id survived the
    // merge.
    const auto withId = [](qint64 id, const char* name) {
        Course course = Course::skeleton();
        course.id = id;
        course.displayName = QString::fromLatin1(name);
        return course;
    };
    const std::vector<Course> cached = {withId(9, "nine"), withId(7, "seven")};
    // The rows cover replacing, adding, a repeated id and nothing new. With 9 and 7 cached, two
    // newer copies of 8 give 9, 8, 7, and the later copy of 8 wins. An empty list of newer records
    // leaves the cached ones as they were.
    const struct {
        std::vector<Course> newer;
        std::vector<std::pair<qint64, const char*>> stored;
    } cases[] = {
        {{withId(7, "seven again")}, {{9, "nine"}, {7, "seven again"}}},
        {{withId(12, "twelve")}, {{12, "twelve"}, {9, "nine"}, {7, "seven"}}},
        {{withId(8, "eight"), withId(8, "eight again")}, {{9, "nine"}, {8, "eight again"}, {7, "seven"}}},
        {{}, {{9, "nine"}, {7, "seven"}}},
    };
    for (const auto& c : cases) {
        // The merge just adds an operation to the batch, so it can be examined without a box. One
        // put is expected in every case, even when nothing is new.
        BoxBatch batch;
        LibraryLocalDataSourceImpl::mergeCourses(batch, cached, c.newer);
        ASSERT_EQ(batch.operations().size(), 1u);
        const auto& put = batch.operations().front();
        EXPECT_EQ(put.key, LibraryLocalDataSource::kCoursesKey);
        ASSERT_TRUE(put.value && put.value->is_array());
        std::vector<std::pair<qint64, std::string>> stored;
        for (const Json& form : *put.value) {
            // Reading a stored form and writing it again must give the same JSON; otherwise a
            // course would change a little with each pass through the box.
            EXPECT_EQ(CourseModel::toJson(CourseModel::fromJson(form)), form) << "stored in the course's own form";
            stored.emplace_back(form.at("id").get<qint64>(), form.at("display_name").get<std::string>());
        }
        // The names are turned into std::string because comparing two `const char*` would compare
        // addresses instead of text.
        std::vector<std::pair<qint64, std::string>> expected;
        for (const auto& [id, name] : c.stored) {
            expected.emplace_back(id, name);
        }
        EXPECT_EQ(stored, expected);
    }
}

TEST_F(LibraryCache, AnUnreadableCachedListIsAskedOfTheServerAndReplaced)
{
    ASSERT_TRUE(courses(0));
    const std::size_t count = heldIds(LibraryLocalDataSource::kCoursesKey).size();
    Json broken = held(LibraryLocalDataSource::kCoursesKey);
    // Text where a number belongs spoils a single record, but the list is read as a whole, so the
    // other courses are not answered either.
    broken[0]["total_time"] = "long";
    // Replaces the list alone. The mark of the last query lies under another key and stays valid,
    // so it is the list itself that keeps the box from answering.
    ASSERT_TRUE(await(box->set(LibraryLocalDataSource::kCoursesKey, broken)));

    const auto cachedOffline = [&] {
        bed.standin.stop();
        const auto read = courses(0);
        bed.standin.start();
        return read;
    }();
    EXPECT_FALSE(cachedOffline) << "a list the box cannot read back is not an answer";

    // Not forced: the repository has to turn to the server by itself when the list cannot be read.
    // The new page then takes the place of the broken list, so the count is the same as before.
    const auto read = courses(0);
    ASSERT_TRUE(read) << describe(read.error()).toStdString();
    EXPECT_EQ(read->courses.size(), count);
    EXPECT_EQ(heldIds(LibraryLocalDataSource::kCoursesKey).size(), count);
    EXPECT_TRUE(held(LibraryLocalDataSource::kCoursesKey)[0]["total_time"].is_number_float());
}

TEST_F(LibraryCache, AFailedServerReadIsTheGenericFailureAndLeavesTheBoxAsItWas)
{
    ASSERT_TRUE(courses(0));
    const Json before = held(LibraryLocalDataSource::kCoursesKey);
    const Json hashBefore = held(BaseLocalDbKeys::lastDomain(LibraryLocalDataSource::kCoursesKey));
    // From here on the route answers with a page that cannot be read. Page 1 is asked for because
    // page 0 would still be answered from the box.
    bed.recordRoute(QStringLiteral("dataset/call_kw"), envelope({{"length", 1}, {"records", "many"}}));

    const auto failed = courses(1);
    ASSERT_FALSE(failed);
    // The data source reports this reply as unreadable, but the text shown must be that of a plain
    // unexpected failure, without the detail.
    EXPECT_EQ(shownText(failed.error()), shownText(Failure{FailureKind::Unexpected, QString()}));
    EXPECT_EQ(held(LibraryLocalDataSource::kCoursesKey), before);
    // The mark of the last query must survive along with the list. If it moved to page 1, the box
    // would take page 0's courses for the answer to a page that was never read.
    EXPECT_EQ(held(BaseLocalDbKeys::lastDomain(LibraryLocalDataSource::kCoursesKey)), hashBefore);
}

TEST_F(LibraryCache, TemplatesAlwaysComeFromTheServerAndAreMergedIntoTheBox)
{
    const auto first = templates();
    ASSERT_TRUE(first) << describe(first.error()).toStdString();
    EXPECT_EQ(first->length, 7);
    EXPECT_EQ(heldIds(LibraryLocalDataSource::kTemplatesKey).size(), 7u);
    // The category is stored as an object with its name, not as a bare id, so a template can be
    // shown from the box without looking the category up.
    const Json category = held(LibraryLocalDataSource::kTemplatesKey)[0]["category_id"];
    EXPECT_TRUE(category.is_object() && category.contains("name"));

    offline([&] { EXPECT_FALSE(templates()) << "even the same page within the hour asks the server"; });

    // Both document fields are filled, because the search leaves out templates where either is
    // false. The category and the picture are false, which is how the server sends an empty field.
    const qint64 added = records().create("research.template", {{"name", "Lab report"},
                                                                {"total_download", 0},
                                                                {"category_id", false},
                                                                {"image_1920", false},
                                                                {"document_type", "word"},
                                                                {"document_binary_content", "JVBERi0="},
                                                                {"preview_doc_binary_content", "JVBERi0="}});
    const auto second = templates();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->length, 8);
    // The second read returns the seven known templates and the new one: seven are replaced under
    // their ids and one is added, so the box holds eight and not fifteen. The new record has the
    // highest id and comes first.
    const std::vector<qint64> ids = heldIds(LibraryLocalDataSource::kTemplatesKey);
    ASSERT_EQ(ids.size(), 8u);
    EXPECT_EQ(ids.front(), added);
    EXPECT_TRUE(held(LibraryLocalDataSource::kTemplatesKey)[0]["category_id"].is_null()) << "no category is stored as null";
    EXPECT_TRUE(held(LibraryLocalDataSource::kTemplatesKey)[0]["image_1920"].is_null()) << "no picture is stored as null";
}

// The demo person's institutes, then another country's: a cached answer holds the institutes of the
// country it was asked for only, though the box keeps both countries'.
TEST_F(LibraryCache, AnotherCountrysGuidelinesAreNeverAnsweredFromTheCache)
{
    const auto cameroon = guidelines("CM", 0);
    ASSERT_TRUE(cameroon) << describe(cameroon.error()).toStdString();
    ASSERT_EQ(cameroon->guidelines.size(), 25u);
    const auto kenya = guidelines("KE", 0);
    ASSERT_TRUE(kenya);
    EXPECT_EQ(namesOf(kenya->guidelines), QStringList({"University of Lakeshore"}));
    // 25 institutes from the first country's page and one from the second: the merge adds to the
    // list and does not clear it when the country changes.
    EXPECT_EQ(heldIds(LibraryLocalDataSource::kGuidelinesKey).size(), 26u);

    offline([&] {
        const auto cached = guidelines("KE", 0);
        ASSERT_TRUE(cached) << describe(failureIn(cached)).toStdString();
        EXPECT_EQ(namesOf(cached->guidelines), QStringList({"University of Lakeshore"}));
        EXPECT_EQ(cached->length, 1);
        EXPECT_FALSE(guidelines("CM", 0)) << "the box answers the last country asked for only";
    });
    // The second country was the last query, so this read goes to the server and makes the first
    // one current again. The offline check then shows that the other institute, still in the box,
    // stays out of the answer.
    ASSERT_TRUE(guidelines("CM", 0));
    offline([&] {
        const auto cached = guidelines("CM", 0);
        ASSERT_TRUE(cached);
        EXPECT_EQ(namesOf(cached->guidelines), namesOf(cameroon->guidelines)) << "in the server's order, by name";
        EXPECT_FALSE(namesOf(cached->guidelines).contains("University of Lakeshore"));
    });
}

TEST_F(LibraryCache, AGuidelineWithoutPictureIsCachedWithAnEmptyOne)
{
    // The file field is filled so that the search lists the institute, and the picture is false.
    // Searching by its id afterwards makes it the sole record in the answer and in the box.
    const qint64 plain = records().create("academic.institute", {{"name", "Zenith Institute"},
                                                                 {"image_1920", false},
                                                                 {"country_id", records().all("res.country").front().at("id")},
                                                                 {"guideline_binary_content", "JVBERi0="}});
    const Json onlyPlain = Json::array({Json::array({"id", "=", plain})});
    const auto read = await(repository->getGuidelines(onlyPlain, false, 25, 0));
    ASSERT_TRUE(read && read->guidelines.size() == 1u);
    EXPECT_FALSE(read->guidelines.front().image1920.has_value());
    // A missing guideline picture is stored as empty text, whereas a template's is stored as null.
    // It therefore comes back from the box present but empty, while the server's answer has none:
    // code that uses the picture must test for both.
    EXPECT_EQ(held(LibraryLocalDataSource::kGuidelinesKey)[0]["image_1920"], "");
    offline([&] {
        const auto cached = await(repository->getGuidelines(onlyPlain, false, 25, 0));
        ASSERT_TRUE(cached && cached->guidelines.size() == 1u);
        ASSERT_TRUE(cached->guidelines.front().image1920.has_value());
        EXPECT_TRUE(cached->guidelines.front().image1920->isEmpty());
    });
}

TEST_F(LibraryCache, TheCategoriesAreCachedUnderTheirOwnKeysAndADeletedOneLeavesTheCachedAnswer)
{
    const auto first = await(repository->getTemplateCategories(false));
    ASSERT_TRUE(first) << describe(first.error()).toStdString();
    ASSERT_EQ(first->size(), 4u);
    // The mark of the last query is kept under the slug and the list under the key. The two names
    // are not interchangeable: looking for the mark under the list's key finds nothing.
    EXPECT_TRUE(held(BaseLocalDbKeys::lastDomain(LibraryLocalDataSource::kTemplateCategoriesSlug)).is_string());
    EXPECT_TRUE(held(BaseLocalDbKeys::lastDomain(LibraryLocalDataSource::kTemplateCategoriesKey)).is_null());
    EXPECT_EQ(heldIds(LibraryLocalDataSource::kTemplateCategoriesKey).size(), 4u);

    const qint64 gone = first->front().id;
    // Deletes from the box and not from the server. The cached answer then skips an id it can no
    // longer find, instead of failing or counting as out of date.
    ASSERT_TRUE(await(local->deleteTemplateCategory(gone)));
    ASSERT_TRUE(await(local->deleteTemplateCategory(gone + 1000))) << "an id not cached changes nothing";
    offline([&] {
        const auto cached = await(repository->getTemplateCategories(false));
        ASSERT_TRUE(cached) << describe(failureIn(cached)).toStdString();
        ASSERT_EQ(cached->size(), 3u);
        for (std::size_t i = 0; i < cached->size(); ++i) {
            // The deleted category was the first, so every remaining one has moved up a place:
            // cached entry 0 is entry 1 of the original answer.
            EXPECT_EQ((*cached)[i].name, (*first)[i + 1].name) << "the rest, in the server's order";
        }
        EXPECT_FALSE(await(repository->getTemplateCategories(true))) << "a forced read asks the server";
    });
}

// A deletion that arrives while a fetch of the list is under way waits for it: the fetch's answer
// never brings the deleted record back into the box.
TEST_F(LibraryCache, ADeletionWaitsForTheFetchUnderWay)
{
    ASSERT_TRUE(courses(0));
    const qint64 gone = heldIds(LibraryLocalDataSource::kCoursesKey).front();
    // Forced, or the box would answer and there would be no fetch to wait for. Neither call is
    // awaited until both have been made, so the deletion is requested while the fetch is still
    // under way.
    auto fetch = repository->getCourses(Json::array(), true, 25, 0);
    auto deletion = local->deleteCourse(gone);
    ASSERT_TRUE(await(std::move(fetch)));
    ASSERT_TRUE(await(std::move(deletion)));
    const std::vector<qint64> ids = heldIds(LibraryLocalDataSource::kCoursesKey);
    EXPECT_EQ(std::find(ids.begin(), ids.end(), gone), ids.end());
    // The server still has the course, so the fetch brings back all 25. Had the deletion run
    // first, the merge would have restored the record; 24 shows that it ran last.
    EXPECT_EQ(ids.size(), 24u);
}

// What the use cases pass on to the repository, as the server receives it.
TEST_F(LibraryCache, TheUseCasesAskForPagesOfTwentyFive)
{
    const auto received = bed.recordRoute(QStringLiteral("dataset/call_kw"), envelope({{"length", 0}, {"records", Json::array()}}));
    const Json ethics = Json::array({Json::array({"tag_ids.name", "=", "Ethics"})});
    GetCourses getCourses(repository);
    GetTemplates getTemplates(repository);

    // The limit of 10 and the domain are given so that the checks can show what becomes of them.
    // Offset 50 is page 2 times 25; a limit of 10 would have given 20.
    ASSERT_TRUE(await(getCourses.call({.domain = ethics, .page = 2, .limit = 10, .forceRemote = true})));
    ASSERT_TRUE(await(getTemplates.call({.domain = ethics, .page = 1, .limit = 10, .forceRemote = false})));
    // Repeats the call before it exactly. The third recorded request is the proof that no cached
    // page answered it.
    ASSERT_TRUE(await(getTemplates.call({.domain = ethics, .page = 1, .limit = 10, .forceRemote = false})));
    ASSERT_EQ(received->size(), 3u) << "the template list is always the server's";
    GetGuildeLines getGuidelines(repository);
    const Json cameroon = Json::array({Json::array({"country_id.code", "=", "CM"})});
    ASSERT_TRUE(await(getGuidelines.call({.domain = cameroon, .page = 2, .limit = 10, .forceRemote = true})));
    ASSERT_EQ(received->size(), 4u);

    const auto kwargs = [&](std::size_t i) { return Json::parse(received->at(i).body.toStdString()).at("params").at("kwargs"); };
    EXPECT_EQ(kwargs(0).at("domain"), Json::array()) << "the course list is read whole";
    EXPECT_EQ(kwargs(0).at("limit"), 25);
    EXPECT_EQ(kwargs(0).at("offset"), 50);
    // Just the first condition is compared, because the data source puts its file conditions after
    // the caller's. Unlike the course list, templates and guidelines do pass their domain on.
    EXPECT_EQ(kwargs(1).at("domain").at(0), ethics.at(0));
    EXPECT_EQ(kwargs(1).at("limit"), 25);
    EXPECT_EQ(kwargs(1).at("offset"), 25);
    EXPECT_EQ(kwargs(3).at("domain").at(0), cameroon.at(0));
    EXPECT_EQ(kwargs(3).at("limit"), 25);
    EXPECT_EQ(kwargs(3).at("offset"), 50);
}

TEST_F(LibraryCache, TheCourseUpdateSendsTheValuesAndAnswersTheSavedId)
{
    const auto received = bed.recordRoute(QStringLiteral("dataset/call_kw"), envelope(Json::array({Json{{"id", 42}}})));
    UpdateCourse update(repository);
    const Json link = Json{{"viewed_partner_ids", Json::array({Json::array({4, partnerId})})}};
    const auto saved = await(update.call({.courseId = 42, .values = link}));
    ASSERT_TRUE(saved) << describe(saved.error()).toStdString();
    EXPECT_EQ(*saved, 42);
    ASSERT_EQ(received->size(), 1u);
    const Json params = Json::parse(received->at(0).body.toStdString()).at("params");
    EXPECT_EQ(params.at("method"), "web_save");
    // The arguments are a list holding the one id, followed by the values exactly as given. The id
    // returned to the caller is taken from the reply.
    EXPECT_EQ(params.at("args"), Json::array({Json::array({42}), link}));
    EXPECT_TRUE(held(LibraryLocalDataSource::kCoursesKey).is_null()) << "a save is not cached";
}

TEST_F(LibraryCache, TheCourseUseCaseLetsTheCacheAnswerUnlessForced)
{
    GetCourses getCourses(repository);
    // The force flag is left out and falls back to its default, which lets the cache answer. This
    // first call fills the box; offline, the same call succeeds and the forced one fails.
    ASSERT_TRUE(await(getCourses.call({.page = 0})));
    offline([&] {
        EXPECT_TRUE(await(getCourses.call({.page = 0})));
        EXPECT_FALSE(await(getCourses.call({.page = 0, .forceRemote = true})));
    });
}

} // namespace
} // namespace velmora::test
