/*
 * Converts one piece of course content between JSON and `CourseContent`, with its tags going
 * through `CourseTagModel`. The reader accepts two forms, the server's and the cached one written
 * by `toJson`, which differ in the key of the title. Ids, counts, flags and the write date are
 * required, while texts such as the description and the links fall back to empty.
 */
#include "core/common/models/course_content_model.h"

#include "core/common/models/course_tag_model.h"
#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

CourseContent CourseContentModel::fromJson(const Json& json)
{
    // Comes first because the title lookup below already needs a map.
    expectMap(json, "course content");
    // The server sends the title as "display_name"; the cache holds it under "name".
    const Json* displayName = find(json, "display_name");
    // The title key is picked before reading: with "display_name" set to "Intro" that text wins,
    // and with it missing or null "name" is read instead. The chosen key is required, so a
    // "display_name" of the wrong type is not made good by "name". `CourseTagModel` prefers the
    // two keys the other way round.
    return CourseContent{
        .id = required<qint64>(json, "id"),
        .tags = recordsSkippingIds(required<List>(json, "tag_ids"), CourseTagModel::fromJson),
        .name = required<QString>(json, displayName && !displayName->is_null() ? "display_name" : "name"),
        .description = typedOr<QString>(json, "description", QString()),
        .completionTime = required<double>(json, "completion_time"),
        .slideCategory = typedOr<QString>(json, "slide_category", QString()),
        .isCategory = required<bool>(json, "is_category"),
        .isPreview = required<bool>(json, "is_preview"),
        .isPublished = required<bool>(json, "is_published"),
        .url = typedOr<QString>(json, "url", QString()),
        .htmlContent = typedOr<QString>(json, "html_content", QString()),
        .videoUrl = typedOr<QString>(json, "video_url", QString()),
        .nbrVideo = required<qint64>(json, "nbr_video"),
        .nbrDocument = required<qint64>(json, "nbr_document"),
        .nbrArticle = required<qint64>(json, "nbr_article"),
        .totalViews = required<qint64>(json, "total_views"),
        .image1920 = typedOrNone<Bytes>(json, "image_1920"),
        .writeDate = required<QString>(json, "write_date")};
}

Json CourseContentModel::toJson(const CourseContent& record)
{
    // The title is written under "name" only; the reader finds it there because "display_name" is
    // absent from this form.
    return Json{{"id", record.id},
                {"tag_ids", arrayOf(record.tags, CourseTagModel::toJson)},
                {"name", record.name},
                {"description", record.description},
                {"completion_time", record.completionTime},
                {"slide_category", record.slideCategory},
                {"is_category", record.isCategory},
                {"is_preview", record.isPreview},
                {"is_published", record.isPublished},
                {"url", record.url},
                {"html_content", record.htmlContent},
                {"video_url", record.videoUrl},
                {"nbr_video", record.nbrVideo},
                {"nbr_document", record.nbrDocument},
                {"nbr_article", record.nbrArticle},
                {"total_views", record.totalViews},
                {"image_1920", base64Text(record.image1920)},
                {"write_date", record.writeDate}};
}

} // namespace velmora
