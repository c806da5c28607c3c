/*
 * Builds the field lists for courses, templates, template categories and guidelines. Only the
 * course list goes beyond names and nested fields: its contents also carry a filter that narrows
 * which related records are wanted.
 */
#include "core/common/specifications/library_specifications.h"

#include "core/common/specifications/specification_builder.h"

namespace velmora {

using namespace specification;

namespace {

// Only the contents a visitor may preview, and no quizzes.
Json previewContentsDomain()
{
    // Each condition is a field, operator and value triple: a preview video matches both, a
    // preview quiz fails the second.
    return Json::array({Json::array({"is_preview", "=", true}), Json::array({"slide_category", "!=", "quiz"})});
}

} // namespace

Json courseSpecifications()
{
    Json fields = plainFields({"display_name", "description_short", "description_html"});
    fields["tag_ids"] = nested(plainFields({"display_name", "color"}));
    append(fields, plainFields({"nbr_video", "nbr_document", "nbr_article", "total_views", "total_time",
                                "rating_avg_stars", "image_1920"}));
    // Kept in its own variable because the domain belongs beside "fields" in the request, not
    // among the requested fields. The result has the shape {"fields": {...}, "domain": [...]}, and
    // it is complete before being moved into slide_ids.
    Json contents = nested(plainFields({"name", "description", "tag_ids", "completion_time", "slide_category",
                                        "category_id", "url", "html_content", "video_url", "nbr_video",
                                        "nbr_document", "nbr_article", "total_views", "image_1920", "is_category",
                                        "is_preview", "is_published", "write_date"}));
    contents["domain"] = previewContentsDomain();
    fields["slide_ids"] = std::move(contents);
    return append(fields, plainFields({"favorite_partner_ids", "viewed_partner_ids", "write_date"}));
}

Json templateSpecifications()
{
    Json fields = plainFields({"name", "total_download"});
    fields["category_id"] = nested(plainFields({"name"}));
    return append(fields, plainFields({"image_1920", "document_type", "favorite_partner_ids", "write_date"}));
}

Json templateCategorySpecifications()
{
    return plainFields({"name", "write_date"});
}

Json guideLineSpecifications()
{
    return plainFields({"name", "image_1920", "write_date"});
}

} // namespace velmora
