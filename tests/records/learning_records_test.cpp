/*
 * Checks learning records that do not come straight from a server sample: placeholders made in
 * code, a video derived from a course content, and tasks that contain tasks. The placeholders are
 * written, read and written again, so they must satisfy the same readers as real records. The task
 * tests exercise the reader's recursion, where one bad child or too many levels must fail the
 * whole read.
 */
#include "core/common/entity/course.h"
#include "core/common/entity/template.h"
#include "core/common/entity/video.h"
#include "core/common/models/course_model.h"
#include "core/common/models/project_task_model.h"
#include "core/common/models/template_model.h"
#include "core/common/models/video_model.h"
#include "core/utils/json_reading.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(LoadingPlaceholders, CourseAndTemplateSkeletonsWriteReadableForms)
{
    const Course course = Course::skeleton();
    EXPECT_EQ(course.id, 1);
    EXPECT_EQ(course.displayName, QStringLiteral("Basic of Research Protocol"));
    EXPECT_EQ(course.nbrDocument, 1);
    EXPECT_EQ(course.totalViews, 100);
    // Stops the test when there is no list, because the next line dereferences the optional.
    ASSERT_TRUE(course.favoritePartnerIds.has_value());
    EXPECT_TRUE(course.favoritePartnerIds->empty());
    // A placeholder is a record like any other: its form reads back.
    EXPECT_EQ(CourseModel::toJson(CourseModel::fromJson(CourseModel::toJson(course))), CourseModel::toJson(course));

    const Template placeholder = Template::skeleton();
    EXPECT_EQ(placeholder.name, QStringLiteral("Twuine + Burlap"));
    EXPECT_EQ(placeholder.totalDownload, 10);
    EXPECT_FALSE(placeholder.category.has_value());
    EXPECT_EQ(TemplateModel::toJson(TemplateModel::fromJson(TemplateModel::toJson(placeholder))),
              TemplateModel::toJson(placeholder));
}

TEST(VideoRecord, IsMadeFromAContentAndEqualByAddress)
{
    const CourseContent content{.id = 11,
                                .name = QStringLiteral("Writing the research question"),
                                .description = QStringLiteral("How to narrow a topic."),
                                .videoUrl = QStringLiteral("https://video.example.org/watch?v=abc")};
    const Video video = Video::fromContent(content);
    // Comparing the dumped text pins the order of the keys as well as their values.
    EXPECT_EQ(VideoModel::toJson(video).dump(),
              R"({"url":"https://video.example.org/watch?v=abc","title":"Writing the research question",)"
              R"("description":"How to narrow a topic.","id":11})");
    // Equality follows the url and ignores the title: a new title leaves the two videos equal, a
    // new url does not.
    Video retitled = video;
    retitled.title = QStringLiteral("Another title");
    EXPECT_EQ(video, retitled);
    retitled.url = QStringLiteral("https://video.example.org/watch?v=xyz");
    EXPECT_NE(video, retitled);
}

// Sub-tasks are read by the task reader itself, to any real depth.
TEST(ProjectTaskReading, ReadsSubTasksRecursively)
{
    const Json child = Json{{"id", 3}, {"name", "Leaf"}};
    // Tasks 2 and 4 each hold their own copy of the leaf, so a reader that stopped after one level
    // would fail on both branches. The input gives no priority, which is why "0" is expected as
    // the default.
    const ProjectTask task = ProjectTaskModel::fromJson(Json{
        {"id", 1},
        {"child_ids", {Json{{"id", 2}, {"child_ids", {child}}}, Json{{"id", 4}, {"child_ids", {child}}}}}});
    EXPECT_EQ(task.priority, QStringLiteral("0"));
    ASSERT_EQ(task.subTasks.size(), 2u);
    for (const ProjectTask& subTask : task.subTasks) {
        ASSERT_EQ(subTask.subTasks.size(), 1u);
        EXPECT_EQ(subTask.subTasks[0].name, QStringLiteral("Leaf"));
        EXPECT_TRUE(subTask.subTasks[0].subTasks.empty());
    }
}

TEST(ProjectTaskReading, ABadSubTaskFailsTheTaskAndDeepNestingFailsCleanly)
{
    const auto badChild = json::readJson(
        [] { return ProjectTaskModel::fromJson(Json{{"id", 1}, {"child_ids", {Json{{"name", "no id"}}}}}); });
    EXPECT_FALSE(badChild.has_value());

    // Wraps the task in a new one 149 times: id 0 ends up innermost and id 149 outermost, 150
    // levels in all. Moving the inner task avoids copying the growing chain at each step.
    Json nested = Json{{"id", 0}};
    for (int depth = 1; depth < 150; ++depth) {
        Json outer = Json{{"id", depth}, {"child_ids", Json::array()}};
        outer["child_ids"].push_back(std::move(nested));
        nested = std::move(outer);
    }
    const auto tooDeep = json::readJson([&] { return ProjectTaskModel::fromJson(nested); });
    ASSERT_FALSE(tooDeep.has_value());
    EXPECT_EQ(tooDeep.error().message, QStringLiteral("project task is nested too deeply"));
}

} // namespace
} // namespace velmora
