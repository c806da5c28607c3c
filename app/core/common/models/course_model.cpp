/*
 * Converts a course between JSON and `Course`, together with the tags and contents nested in it.
 * `CourseTagModel` and `CourseContentModel` handle the nested records, so a change to their JSON
 * form also changes that of a course. The lists of tags and contents must be present, though they
 * may be empty.
 */
#include "core/common/models/course_model.h"

#include "core/common/models/course_content_model.h"
#include "core/common/models/course_tag_model.h"
#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

Course CourseModel::fromJson(const Json& json)
{
    expectMap(json, "course");
    // The partner lists keep "not given" apart from "empty": `transform` runs `listOfKind` only
    // when there is a list, so [3, 7] gives the ids 3 and 7, [] gives an empty list, and a missing
    // member stays none. The tag and content lists have no such none state, as they are required.
    return Course{.id = required<qint64>(json, "id"),
                  .displayName = nullOr<QString>(json, "display_name", QString()),
                  .descriptionShort = typedOr<QString>(json, "description_short", QString()),
                  .descriptionHtml = typedOr<QString>(json, "description_html", QString()),
                  .tags = recordsSkippingIds(required<List>(json, "tag_ids"), CourseTagModel::fromJson),
                  .nbrVideo = required<qint64>(json, "nbr_video"),
                  .nbrDocument = required<qint64>(json, "nbr_document"),
                  .nbrArticle = required<qint64>(json, "nbr_article"),
                  .totalViews = required<qint64>(json, "total_views"),
                  .totalTime = required<double>(json, "total_time"),
                  .ratingAvgStars = required<double>(json, "rating_avg_stars"),
                  .image1920 = typedOrNone<Bytes>(json, "image_1920"),
                  .contents = recordsSkippingIds(required<List>(json, "slide_ids"), CourseContentModel::fromJson),
                  .writeDate = required<QString>(json, "write_date"),
                  .favoritePartnerIds = optional<List>(json, "favorite_partner_ids").transform(listOfKind<qint64>),
                  .viewedPartnerIds = optional<List>(json, "viewed_partner_ids").transform(listOfKind<qint64>)};
}

Json CourseModel::toJson(const Course& record)
{
    // Tags and contents are written as whole records, not as ids, although their keys are
    // "tag_ids" and "slide_ids". The reader builds them from such records, so writing bare ids
    // would lose them.
    return Json{{"id", record.id},
                {"display_name", record.displayName},
                {"description_short", record.descriptionShort},
                {"description_html", record.descriptionHtml},
                {"tag_ids", arrayOf(record.tags, CourseTagModel::toJson)},
                {"nbr_video", record.nbrVideo},
                {"nbr_document", record.nbrDocument},
                {"nbr_article", record.nbrArticle},
                {"total_views", record.totalViews},
                {"total_time", record.totalTime},
                {"rating_avg_stars", record.ratingAvgStars},
                {"image_1920", base64Text(record.image1920)},
                {"slide_ids", arrayOf(record.contents, CourseContentModel::toJson)},
                {"write_date", record.writeDate},
                {"favorite_partner_ids", record.favoritePartnerIds},
                {"viewed_partner_ids", record.viewedPartnerIds}};
}

} // namespace velmora
