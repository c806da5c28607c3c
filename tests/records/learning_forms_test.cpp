// The JSON forms of the learning library records: server samples, the server's false for empty fields, and
// malformed samples, each read and written back.

#include "form_rows.h"
#include "shared_samples.h"

#include "core/common/models/course_content_model.h"
#include "core/common/models/course_model.h"
#include "core/common/models/guideline_model.h"
#include "core/common/models/template_category_model.h"
#include "core/common/models/template_model.h"

namespace velmora::test {
namespace {

// Builds a row's Json from a raw string, where nested C++ braces would be easy to misread:
// nlohmann takes a list of pairs that each start with a text as an object, and other lists as
// arrays. The text must be valid JSON even for a failing row, which breaks the type or presence of
// a field and not the syntax.
Json parsed(const char* text)
{
    // Throws on text that is not JSON, so a typo surfaces while the suite's values are built and
    // not as a failed row.
    return Json::parse(text);
}

// Rows pass one of these forms to pick the record type. For a course the kind of emptiness
// matters: a null display_name becomes an empty text while false is refused, and false is accepted
// for the two descriptions but not for tag_ids or total_time. Tags sent as plain ids, such as [7,
// 8], leave an empty list, whereas a tag map without display_name fails the whole course.
const auto kCourse = formOf<CourseModel>();
// Content is stricter on its title than on its other texts: false becomes an empty text for
// video_url, url, description and slide_category, but fails for display_name. A false image is
// written as null. The cache row feeds the written form back in, so a title written under a key
// the reader does not know would show up there.
const auto kContent = formOf<CourseContentModel>();
// A false name or document_type becomes an empty text, while a false category_id or image_1920
// becomes null. The category is read as a nested record, so a map with only a name fails the
// template on the missing id. Counts are not converted from text: 57 reads, "57" fails.
const auto kTemplate = formOf<TemplateModel>();
// Only id and name survive the round trip; a write_date is dropped. The name may be false and is
// then written as an empty text, but a false id fails.
const auto kCategory = formOf<TemplateCategoryModel>();
// The reverse of a template: a false name fails, and a false image is written as an empty text and
// not as null.
const auto kGuideline = formOf<GuidelineModel>();

// A FormRow gives the input first and the expected written form second; failingRow ends with the
// piece of the error to look for, such as the quoted key. A field added to what a model writes
// must be added to the expected form too, or the rows that read successfully fail. gtest requires
// the names made by testName to be unique within one instantiation.
INSTANTIATE_TEST_SUITE_P(
    Learning, FormRows,
    ::testing::Values(
        FormRow{"course", kCourse, samples::course(), samples::writtenCourse()},
        FormRow{"course with false for empty", kCourse,
                with(samples::course(), {{"display_name", nullptr}, {"description_short", false},
                                         {"description_html", false}, {"tag_ids", Json::array()},
                                         {"slide_ids", Json::array()}, {"favorite_partner_ids", nullptr},
                                         {"viewed_partner_ids", nullptr}}),
                with(samples::writtenCourse(), {{"display_name", ""}, {"description_short", ""},
                                                {"description_html", ""}, {"tag_ids", Json::array()},
                                                {"slide_ids", Json::array()}, {"favorite_partner_ids", nullptr},
                                                {"viewed_partner_ids", nullptr}})},
        // The course list asks for no sub-fields of some relations: the server sends plain ids.
        FormRow{"course with plain ids for tags and contents", kCourse,
                with(samples::course(), {{"tag_ids", Json::array({7, 8})}, {"slide_ids", Json::array({11, 12})}}),
                with(samples::writtenCourse(), {{"tag_ids", Json::array()}, {"slide_ids", Json::array()}})},
        // No partner list is not an empty one.
        FormRow{"course without partner lists", kCourse, without(samples::course(), {"favorite_partner_ids", "viewed_partner_ids"}),
                with(samples::writtenCourse(), {{"favorite_partner_ids", nullptr}, {"viewed_partner_ids", nullptr}})},
        FormRow{"course with empty partner lists", kCourse,
                with(samples::course(), {{"favorite_partner_ids", Json::array()}, {"viewed_partner_ids", Json::array()}}),
                with(samples::writtenCourse(), {{"favorite_partner_ids", Json::array()}, {"viewed_partner_ids", Json::array()}})},
        // A whole number of hours is a number like any other: it reads, and is written as a real.
        FormRow{"course total time of 0", kCourse, with(samples::course(), {{"total_time", 0}}),
                with(samples::writtenCourse(), {{"total_time", 0.0}})},
        failingRow("course total time false", kCourse, with(samples::course(), {{"total_time", false}}), "\"total_time\""),
        failingRow("course tags false", kCourse, with(samples::course(), {{"tag_ids", false}}), "\"tag_ids\""),
        failingRow("course title false", kCourse, with(samples::course(), {{"display_name", false}}),
                   "\"display_name\""),
        failingRow("course tag without any name", kCourse,
                   with(samples::course(), {{"tag_ids", parsed(R"([{"id": 2, "color": 4}])")}}), "\"display_name\""),
        failingRow("course favourites holding a text", kCourse,
                   with(samples::course(), {{"favorite_partner_ids", parsed(R"([15, "16"])")}}), "list element"),
        failingRow("course without write date", kCourse, without(samples::course(), {"write_date"}),
                   "\"write_date\""),
        failingRow("course image not Base64", kCourse, with(samples::course(), {{"image_1920", "%%%"}}), "Base64"),

        FormRow{"content from the cache keeps its title", kContent, samples::writtenCourseContent(),
                samples::writtenCourseContent()},
        FormRow{"content with false for empty", kContent,
                with(samples::courseContent(), {{"video_url", false}, {"url", false}, {"description", false},
                                                {"slide_category", false}, {"image_1920", false}}),
                with(samples::writtenCourseContent(), {{"video_url", ""}, {"url", ""}, {"description", ""},
                                                       {"slide_category", ""}, {"image_1920", nullptr}})},
        failingRow("content title false", kContent, with(samples::courseContent(), {{"display_name", false}}),
                   "\"display_name\""),
        failingRow("content completion time missing", kContent,
                   without(samples::courseContent(), {"completion_time"}), "\"completion_time\""),
        failingRow("content tag without name", kContent,
                   with(samples::courseContent(), {{"tag_ids", parsed(R"([{"id": 4}])")}}), "\"display_name\""),

        FormRow{"template", kTemplate, samples::documentTemplate(),
                parsed(R"({"id": 8, "name": "Thesis proposal", "total_download": 57,
                           "category_id": {"id": 2, "name": "Proposals"}, "image_1920": "R0lGODlh",
                           "document_type": "word", "favorite_partner_ids": [15]})")},
        FormRow{"template with false for empty", kTemplate,
                with(samples::documentTemplate(), {{"name", false}, {"category_id", false}, {"image_1920", false},
                                                   {"document_type", false}, {"favorite_partner_ids", Json::array()}}),
                parsed(R"({"id": 8, "name": "", "total_download": 57, "category_id": null, "image_1920": null,
                           "document_type": "", "favorite_partner_ids": []})")},
        failingRow("template downloads as text", kTemplate,
                   with(samples::documentTemplate(), {{"total_download", "57"}}), "\"total_download\""),
        failingRow("template category without id", kTemplate,
                   with(samples::documentTemplate(), {{"category_id", {{"name", "Proposals"}}}}), "\"id\""),

        FormRow{"template category", kCategory,
                parsed(R"({"id": 2, "name": "Proposals", "write_date": "2025-01-10 08:00:00"})"),
                parsed(R"({"id": 2, "name": "Proposals"})")},
        FormRow{"template category name false", kCategory, parsed(R"({"id": 2, "name": false})"),
                parsed(R"({"id": 2, "name": ""})")},
        failingRow("template category id false", kCategory, parsed(R"({"id": false, "name": "Proposals"})"),
                   "\"id\""),

        FormRow{"guideline", kGuideline,
                parsed(R"({"id": 5, "name": "University of Buea", "image_1920": "iVBORw0KGgo=",
                           "write_date": "2025-01-10 08:00:00"})"),
                parsed(R"({"id": 5, "name": "University of Buea", "image_1920": "iVBORw0KGgo="})")},
        // Without an image the cache holds the empty image, which reads back as an empty image.
        FormRow{"guideline with false for empty", kGuideline,
                parsed(R"({"id": 6, "name": "Makerere University", "image_1920": false})"),
                parsed(R"({"id": 6, "name": "Makerere University", "image_1920": ""})")},
        failingRow("guideline name false", kGuideline, parsed(R"({"id": 6, "name": false, "image_1920": false})"),
                   "\"name\"")),
    testName);

} // namespace
} // namespace velmora::test
