// The JSON forms of the learning library records: server samples, the server's false for empty fields, and
// malformed samples, each read and written back.

#include "form_rows.h"

#include "core/common/models/course_content_model.h"
#include "core/common/models/course_model.h"
#include "core/common/models/guideline_model.h"
#include "core/common/models/template_category_model.h"
#include "core/common/models/template_model.h"

namespace velmora::test {
namespace {

Json parsed(const char* text)
{
    return Json::parse(text);
}

// A content item as the course search sends it: its tags are bare ids, its title is "display_name".
const char* const kContent = R"({
  "id": 11, "display_name": "Writing the research question", "name": "q1-video",
  "description": "How to narrow a topic.", "tag_ids": [4, 9], "completion_time": 0.25,
  "slide_category": "video", "category_id": false, "url": "https://video.example.org/watch?v=abc",
  "html_content": false, "video_url": "https://video.example.org/watch?v=abc", "nbr_video": 1,
  "nbr_document": 0, "nbr_article": 0, "total_views": 340, "image_1920": "iVBORw0KGgo=",
  "is_category": false, "is_preview": true, "is_published": true, "write_date": "2025-02-01 09:12:44"})";

const char* const kContentWritten = R"({
  "id": 11, "tag_ids": [], "name": "Writing the research question", "description": "How to narrow a topic.",
  "completion_time": 0.25, "slide_category": "video", "is_category": false, "is_preview": true,
  "is_published": true, "url": "https://video.example.org/watch?v=abc", "html_content": "",
  "video_url": "https://video.example.org/watch?v=abc", "nbr_video": 1, "nbr_document": 0, "nbr_article": 0,
  "total_views": 340, "image_1920": "iVBORw0KGgo=", "write_date": "2025-02-01 09:12:44"})";

Json course()
{
    Json course = parsed(R"({
      "id": 3, "display_name": "Basics of Research Protocol", "description_short": "Plan a study.",
      "description_html": "<p>Plan a <b>study</b>.</p>",
      "tag_ids": [7, {"id": 2, "display_name": "Methods", "color": 4}],
      "nbr_video": 1, "nbr_document": 2, "nbr_article": 0, "total_views": 1200, "total_time": 3,
      "rating_avg_stars": 4.5, "image_1920": false, "favorite_partner_ids": [15, 16],
      "viewed_partner_ids": [15], "write_date": "2025-02-03 10:00:00"})");
    course["slide_ids"] = Json::array({parsed(kContent)});
    return course;
}

Json courseWritten()
{
    Json course = parsed(R"({
      "id": 3, "display_name": "Basics of Research Protocol", "description_short": "Plan a study.",
      "description_html": "<p>Plan a <b>study</b>.</p>", "tag_ids": [{"id": 2, "name": "Methods", "color": ""}],
      "nbr_video": 1, "nbr_document": 2, "nbr_article": 0, "total_views": 1200, "total_time": 3.0,
      "rating_avg_stars": 4.5, "image_1920": null, "slide_ids": null, "write_date": "2025-02-03 10:00:00",
      "favorite_partner_ids": [15, 16], "viewed_partner_ids": [15]})");
    course["slide_ids"] = Json::array({parsed(kContentWritten)});
    return course;
}

Json courseWith(const char* key, Json value)
{
    Json json = course();
    if (value.is_discarded()) {
        json.erase(key);
    } else {
        json[key] = std::move(value);
    }
    return json;
}
const Json kRemoved = Json(Json::value_t::discarded);

Json contentWith(const char* key, Json value)
{
    Json json = parsed(kContent);
    if (value.is_discarded()) {
        json.erase(key);
    } else {
        json[key] = std::move(value);
    }
    return json;
}

INSTANTIATE_TEST_SUITE_P(
    Learning, FormRows,
    ::testing::Values(
        FormRow{"course", formOf<CourseModel>(), course(), courseWritten()},
        FormRow{"course with false for empty", formOf<CourseModel>(),
                   parsed(R"({"id": 4, "display_name": null, "description_short": false, "description_html": false,
                              "tag_ids": [], "nbr_video": 0, "nbr_document": 0, "nbr_article": 0,
                              "total_views": 0, "total_time": 0.0, "rating_avg_stars": 0.0, "image_1920": false,
                              "slide_ids": [], "write_date": "2025-02-03 10:00:00",
                              "favorite_partner_ids": null})"),
                   parsed(R"({"id": 4, "display_name": "", "description_short": "", "description_html": "",
                              "tag_ids": [], "nbr_video": 0, "nbr_document": 0, "nbr_article": 0,
                              "total_views": 0, "total_time": 0.0, "rating_avg_stars": 0.0, "image_1920": null,
                              "slide_ids": [], "write_date": "2025-02-03 10:00:00", "favorite_partner_ids": null,
                              "viewed_partner_ids": null})")},
        FormRow{"course tags false", formOf<CourseModel>(), courseWith("tag_ids", false), std::nullopt},
        FormRow{"course title false", formOf<CourseModel>(), courseWith("display_name", false), std::nullopt},
        FormRow{"course tag without any name", formOf<CourseModel>(),
                   courseWith("tag_ids", parsed(R"([{"id": 2, "color": 4}])")), std::nullopt},
        FormRow{"course favourites holding a text", formOf<CourseModel>(),
                   courseWith("favorite_partner_ids", parsed(R"([15, "16"])")), std::nullopt},
        FormRow{"course without write date", formOf<CourseModel>(), courseWith("write_date", kRemoved),
                   std::nullopt},
        FormRow{"course image not Base64", formOf<CourseModel>(), courseWith("image_1920", "%%%"), std::nullopt},

        FormRow{"content from the cache keeps its title", formOf<CourseContentModel>(), parsed(kContentWritten),
                   parsed(kContentWritten)},
        FormRow{"content with false for empty", formOf<CourseContentModel>(),
                   contentWith("video_url", false), [] {
                       Json written = parsed(kContentWritten);
                       written["video_url"] = "";
                       return written;
                   }()},
        FormRow{"content title false", formOf<CourseContentModel>(), contentWith("display_name", false),
                   std::nullopt},
        FormRow{"content completion time missing", formOf<CourseContentModel>(),
                   contentWith("completion_time", kRemoved), std::nullopt},
        FormRow{"content tag without name", formOf<CourseContentModel>(),
                   contentWith("tag_ids", parsed(R"([{"id": 4}])")), std::nullopt},

        FormRow{"template", formOf<TemplateModel>(),
                   parsed(R"({"id": 8, "name": "Thesis proposal", "total_download": 57,
                              "category_id": {"id": 2, "name": "Proposals"}, "image_1920": "R0lGODlh",
                              "document_type": "word", "favorite_partner_ids": [15],
                              "write_date": "2025-01-10 08:00:00"})"),
                   parsed(R"({"id": 8, "name": "Thesis proposal", "total_download": 57,
                              "category_id": {"id": 2, "name": "Proposals"}, "image_1920": "R0lGODlh",
                              "document_type": "word", "favorite_partner_ids": [15]})")},
        FormRow{"template with false for empty", formOf<TemplateModel>(),
                   parsed(R"({"id": 9, "name": false, "total_download": 0, "category_id": false,
                              "image_1920": false, "document_type": false, "favorite_partner_ids": []})"),
                   parsed(R"({"id": 9, "name": "", "total_download": 0, "category_id": null, "image_1920": null,
                              "document_type": "", "favorite_partner_ids": []})")},
        FormRow{"template downloads as text", formOf<TemplateModel>(),
                   parsed(R"({"id": 9, "total_download": "57"})"), std::nullopt},
        FormRow{"template category without id", formOf<TemplateModel>(),
                   parsed(R"({"id": 9, "total_download": 1, "category_id": {"name": "Proposals"}})"), std::nullopt},

        FormRow{"template category", formOf<TemplateCategoryModel>(),
                   parsed(R"({"id": 2, "name": "Proposals", "write_date": "2025-01-10 08:00:00"})"),
                   parsed(R"({"id": 2, "name": "Proposals"})")},
        FormRow{"template category name false", formOf<TemplateCategoryModel>(),
                   parsed(R"({"id": 2, "name": false})"), parsed(R"({"id": 2, "name": ""})")},
        FormRow{"template category id false", formOf<TemplateCategoryModel>(),
                   parsed(R"({"id": false, "name": "Proposals"})"), std::nullopt},

        FormRow{"guideline", formOf<GuidelineModel>(),
                   parsed(R"({"id": 5, "name": "University of Buea", "image_1920": "iVBORw0KGgo=",
                              "write_date": "2025-01-10 08:00:00"})"),
                   parsed(R"({"id": 5, "name": "University of Buea", "image_1920": "iVBORw0KGgo="})")},
        // Without an image the cache holds the empty image, which reads back as an empty image.
        FormRow{"guideline with false for empty", formOf<GuidelineModel>(),
                   parsed(R"({"id": 6, "name": "Makerere University", "image_1920": false})"),
                   parsed(R"({"id": 6, "name": "Makerere University", "image_1920": ""})")},
        FormRow{"guideline name false", formOf<GuidelineModel>(),
                   parsed(R"({"id": 6, "name": false, "image_1920": false})"), std::nullopt}),
    testName);

} // namespace
} // namespace velmora::test
