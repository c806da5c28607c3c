// The library repository and its two use cases over the library box and the stand-in: when the cache
// answers, how server pages are merged into it, and what the use cases pass on.

#include "library_testbed.h"

#include "core/common/models/course_model.h"
#include "core/data/base_local_db_keys.h"
#include "core/data/box_batch.h"
#include "features/library/domain/usecases/library_use_cases.h"

#include <chrono>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

class LibraryCache : public LibraryTest {
protected:
    Result<CourseResponse> courses(int page, bool force = false, int limit = 25)
    {
        return await(repository->getCourses(Json::array(), force, limit, page));
    }

    Result<TemplateResponse> templates(int page = 0)
    {
        return await(repository->getTemplates(Json::array(), 25, page));
    }
};

TEST_F(LibraryCache, TheLastCoursePageReadIsAnsweredFromTheBoxForAnHour)
{
    const auto first = courses(0);
    ASSERT_TRUE(first) << describe(first.error()).toStdString();
    ASSERT_EQ(first->courses.size(), 6u);

    offline([&] {
        const auto cached = courses(0);
        ASSERT_TRUE(cached) << describe(failureIn(cached)).toStdString();
        EXPECT_EQ(namesOf(cached->courses), namesOf(first->courses));
        EXPECT_EQ(cached->length, 6);
        EXPECT_FALSE(courses(0, true)) << "a forced read asks the server";
        EXPECT_FALSE(courses(1)) << "another page asks the server";
        clock->advance(1h);
        EXPECT_TRUE(courses(0)) << "an hour exactly is still fresh";
        clock->advance(1ms);
        EXPECT_FALSE(courses(0)) << "after an hour the server is asked";
    });
    EXPECT_TRUE(courses(0));
}

TEST_F(LibraryCache, PagesAddUpInTheBoxAndTheCacheAnswersWithEveryCachedCourseNewestFirst)
{
    const auto page0 = courses(0, false, 4);
    const auto page1 = courses(1, false, 4);
    ASSERT_TRUE(page0 && page1);
    ASSERT_EQ(page0->courses.size(), 4u);
    ASSERT_EQ(page1->courses.size(), 2u);

    std::vector<qint64> ids;
    for (const auto* page : {&*page0, &*page1}) {
        for (const Course& course : page->courses) {
            ids.push_back(course.id);
        }
    }
    std::sort(ids.rbegin(), ids.rend());
    EXPECT_EQ(heldIds(LibraryLocalDataSource::kCoursesKey), ids) << "the box keeps the highest id first";

    offline([&] {
        const auto cached = courses(1, false, 4);
        ASSERT_TRUE(cached) << describe(failureIn(cached)).toStdString();
        EXPECT_EQ(cached->length, 6) << "the cached answer is every cached course, not one page";
        EXPECT_EQ(namesOf(cached->courses), namesOf(page0->courses) + namesOf(page1->courses));
        EXPECT_FALSE(courses(0, false, 4)) << "the box knows only the last page read";
    });
}

TEST_F(LibraryCache, ANewerCopyReplacesTheCachedCourseAndTheOrderFollowsTheWriteDate)
{
    const auto first = courses(0);
    ASSERT_TRUE(first && !first->courses.empty());
    const std::vector<qint64> before = heldIds(LibraryLocalDataSource::kCoursesKey);
    const qint64 oldest = first->courses.back().id;
    records().write("slide.channel", {oldest}, {{"write_date", "2099-01-01 08:00:00"}, {"total_views", 99999}});

    ASSERT_TRUE(courses(0, true));
    EXPECT_EQ(heldIds(LibraryLocalDataSource::kCoursesKey), before) << "replaced in place, nothing added";
    offline([&] {
        const auto cached = courses(0);
        ASSERT_TRUE(cached);
        ASSERT_FALSE(cached->courses.empty());
        EXPECT_EQ(cached->courses.front().id, oldest) << "the newest write date comes first";
        EXPECT_EQ(cached->courses.front().totalViews, 99999);
    });
}

// The merge of newer records into the cached list, as it is written to the box.
TEST(LibraryMerge, ANewerRecordReplacesItsIdAndNewIdsAreAddedHighestFirst)
{
    const auto withId = [](qint64 id, const char* name) {
        Course course = Course::skeleton();
        course.id = id;
        course.displayName = QString::fromLatin1(name);
        return course;
    };
    const std::vector<Course> cached = {withId(9, "nine"), withId(7, "seven")};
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
        BoxBatch batch;
        LibraryLocalDataSourceImpl::mergeCourses(batch, cached, c.newer);
        ASSERT_EQ(batch.operations().size(), 1u);
        const auto& put = batch.operations().front();
        EXPECT_EQ(put.key, LibraryLocalDataSource::kCoursesKey);
        ASSERT_TRUE(put.value && put.value->is_array());
        std::vector<std::pair<qint64, std::string>> stored;
        for (const Json& form : *put.value) {
            EXPECT_EQ(CourseModel::toJson(CourseModel::fromJson(form)), form) << "stored in the course's own form";
            stored.emplace_back(form.at("id").get<qint64>(), form.at("display_name").get<std::string>());
        }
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
    broken[0]["total_time"] = "long";
    ASSERT_TRUE(await(box->set(LibraryLocalDataSource::kCoursesKey, broken)));

    const auto cachedOffline = [&] {
        bed.standin.stop();
        const auto read = courses(0);
        bed.standin.start();
        return read;
    }();
    EXPECT_FALSE(cachedOffline) << "a list the box cannot read back is not an answer";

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
    bed.recordRoute(QStringLiteral("dataset/call_kw"), envelope({{"length", 1}, {"records", "many"}}));

    const auto failed = courses(1);
    ASSERT_FALSE(failed);
    EXPECT_EQ(shownText(failed.error()), shownText(Failure{FailureKind::Unexpected, QString()}));
    EXPECT_EQ(held(LibraryLocalDataSource::kCoursesKey), before);
    EXPECT_EQ(held(BaseLocalDbKeys::lastDomain(LibraryLocalDataSource::kCoursesKey)), hashBefore);
}

TEST_F(LibraryCache, TemplatesAlwaysComeFromTheServerAndAreMergedIntoTheBox)
{
    const auto first = templates();
    ASSERT_TRUE(first) << describe(first.error()).toStdString();
    EXPECT_EQ(first->length, 7);
    EXPECT_EQ(heldIds(LibraryLocalDataSource::kTemplatesKey).size(), 7u);
    const Json category = held(LibraryLocalDataSource::kTemplatesKey)[0]["category_id"];
    EXPECT_TRUE(category.is_object() && category.contains("name"));

    offline([&] { EXPECT_FALSE(templates()) << "even the same page within the hour asks the server"; });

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
    const std::vector<qint64> ids = heldIds(LibraryLocalDataSource::kTemplatesKey);
    ASSERT_EQ(ids.size(), 8u);
    EXPECT_EQ(ids.front(), added);
    EXPECT_TRUE(held(LibraryLocalDataSource::kTemplatesKey)[0]["category_id"].is_null()) << "no category is stored as null";
    EXPECT_TRUE(held(LibraryLocalDataSource::kTemplatesKey)[0]["image_1920"].is_null()) << "no picture is stored as null";
}

// What the use cases pass on to the repository, as the server receives it.
TEST_F(LibraryCache, TheUseCasesAskForPagesOfTwentyFive)
{
    const auto received = bed.recordRoute(QStringLiteral("dataset/call_kw"), envelope({{"length", 0}, {"records", Json::array()}}));
    const Json ethics = Json::array({Json::array({"tag_ids.name", "=", "Ethics"})});
    GetCourses getCourses(repository);
    GetTemplates getTemplates(repository);

    ASSERT_TRUE(await(getCourses.call({.domain = ethics, .page = 2, .limit = 10, .forceRemote = true})));
    ASSERT_TRUE(await(getTemplates.call({.domain = ethics, .page = 1, .limit = 10, .forceRemote = false})));
    ASSERT_TRUE(await(getTemplates.call({.domain = ethics, .page = 1, .limit = 10, .forceRemote = false})));
    ASSERT_EQ(received->size(), 3u) << "the template list is always the server's";

    const auto kwargs = [&](std::size_t i) { return Json::parse(received->at(i).body.toStdString()).at("params").at("kwargs"); };
    EXPECT_EQ(kwargs(0).at("domain"), Json::array()) << "the course list is read whole";
    EXPECT_EQ(kwargs(0).at("limit"), 25);
    EXPECT_EQ(kwargs(0).at("offset"), 50);
    EXPECT_EQ(kwargs(1).at("domain").at(0), ethics.at(0));
    EXPECT_EQ(kwargs(1).at("limit"), 25);
    EXPECT_EQ(kwargs(1).at("offset"), 25);
}

TEST_F(LibraryCache, TheCourseUseCaseLetsTheCacheAnswerUnlessForced)
{
    GetCourses getCourses(repository);
    ASSERT_TRUE(await(getCourses.call({.page = 0})));
    offline([&] {
        EXPECT_TRUE(await(getCourses.call({.page = 0})));
        EXPECT_FALSE(await(getCourses.call({.page = 0, .forceRemote = true})));
    });
}

} // namespace
} // namespace velmora::test
