/*
 * Adds courses, their contents, templates and institutes to the schema, and supplies the counters
 * that tell how many contents of a kind a course or section holds. The counters are computed
 * fields: nothing is stored, and each evaluation for a course or section walks the whole
 * slide.slide table. Courses and slides share one counting function, which a flag switches between
 * the two kinds of owner.
 */
#include "records/record_store.h"
#include "records/schema/model_schema.h"

namespace velmora::standin {

namespace {

// How many published contents of a kind a course (or a section of it) holds.
std::function<Json(const RecordStore&, const Json&)> countOfCategory(std::string category, bool ofCourse)
{
    // The category is moved into the lambda because the lambda lives on in the schema long after
    // this call has returned. Only the store and the record come in at evaluation time, and the
    // record must carry an "id", since at() throws without one.
    return [category = std::move(category), ofCourse](const RecordStore& store, const Json& record) -> Json {
        const RecordId id = record.at("id").get<RecordId>();
        // A slide that is no section answers for itself, whether published or not: a video has
        // nbr_video 1, nbr_document 0 and nbr_article 0.
        if (!ofCourse && member(record, "is_category") != true) {
            return member(record, "slide_category") == category ? 1 : 0;
        }
        // A course counts by channel_id, so slides count whether or not they also name a section.
        // A section counts only the slides whose category_id names it.
        const char* owner = ofCourse ? "channel_id" : "category_id";
        int count = 0;
        for (const auto& slide : store.all("slide.slide")) {
            // Sections are slides too and must not be counted as contents. A section with two
            // published videos, one unpublished video and one published article gets nbr_video 2,
            // nbr_article 1 and nbr_document 0.
            if (member(slide, owner) == id && member(slide, "is_category") != true
                && member(slide, "is_published") == true && member(slide, "slide_category") == category) {
                ++count;
            }
        }
        return count;
    };
}

} // namespace

// Courses with their contents and tags, document templates and institute guidelines.
void addLibraryModels(ModelSchema& schema)
{
    using namespace fields;
    schema.add({"slide.channel.tag", "name", "name", {{"name", translated()}, {"color", integer()}}});
    schema.add({"slide.tag", "name", "name", {{"name", translated()}}});
    // The flag true makes the three counters treat the record as a course. slide_ids follows
    // channel_id of slide.slide, the same field the counters match on.
    schema.add({"slide.channel", "sequence, id", "name",
                {{"name", translated()},
                 {"sequence", integer()},
                 {"description_short", html(true)},
                 {"description_html", html(true)},
                 {"tag_ids", many2many("slide.channel.tag")},
                 {"nbr_video", computed(FieldType::Integer, countOfCategory("video", true))},
                 {"nbr_document", computed(FieldType::Integer, countOfCategory("document", true))},
                 {"nbr_article", computed(FieldType::Integer, countOfCategory("article", true))},
                 {"total_views", integer()},
                 {"total_time", real()},
                 {"rating_avg_stars", real()},
                 {"image_1920", binary()},
                 {"slide_ids", one2many("slide.slide", "channel_id")},
                 {"favorite_partner_ids", many2many("res.partner")},
                 {"viewed_partner_ids", many2many("res.partner")},
                 {"is_published", boolean()}}});
    // category_id points back to slide.slide because a section is itself a slide, marked by
    // is_category. The flag false lets the counters tell sections from single contents by that
    // mark.
    schema.add({"slide.slide", "sequence, id", "name",
                {{"name", translated()},
                 {"channel_id", many2one("slide.channel")},
                 {"sequence", integer()},
                 {"description", html(true)},
                 {"tag_ids", many2many("slide.tag")},
                 {"completion_time", real()},
                 {"slide_category", selection()},
                 {"category_id", many2one("slide.slide")},
                 {"url", text()},
                 {"html_content", html(true)},
                 {"video_url", text()},
                 {"nbr_video", computed(FieldType::Integer, countOfCategory("video", false))},
                 {"nbr_document", computed(FieldType::Integer, countOfCategory("document", false))},
                 {"nbr_article", computed(FieldType::Integer, countOfCategory("article", false))},
                 {"total_views", integer()},
                 {"image_1920", binary()},
                 {"is_category", boolean()},
                 {"is_preview", boolean()},
                 {"is_published", boolean()}}});
    schema.add({"research.template.category", "name", "name", {{"name", translated()}}});
    // write_date is not in the table below, but every model gets it when it is added, so the order
    // can use it.
    schema.add({"research.template", "write_date desc, id desc", "name",
                {{"name", translated()},
                 {"total_download", integer()},
                 {"category_id", many2one("research.template.category")},
                 {"image_1920", binary()},
                 {"document_type", selection()},
                 {"favorite_partner_ids", many2many("res.partner")},
                 {"document_binary_content", binary()},
                 {"preview_doc_binary_content", binary()}}});
    schema.add({"academic.institute", "name", "name",
                {{"name", text()},
                 {"image_1920", binary()},
                 {"country_id", many2one("res.country")},
                 {"guideline_binary_content", binary()}}});
}

} // namespace velmora::standin
