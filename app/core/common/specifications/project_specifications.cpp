/*
 * Builds the field lists for a project, its tasks and its papers. Related records are nested one
 * level deep: a task's children are asked for by name, state and closed flag, without children of
 * their own. The paper list is flat, so even authors, references and keywords are requested as
 * plain values.
 */
#include "core/common/specifications/project_specifications.h"

#include "core/common/specifications/specification_builder.h"

namespace velmora {

using namespace specification;

Json projectSpecification()
{
    Json fields = plainFields({"name", "type", "description", "supervisor", "date_start", "date"});
    fields["milestone_ids"] =
        nested(plainFields({"name", "deadline", "start_date", "end_date", "is_reached", "is_deadline_exceeded",
                            "ongoing_task_count", "completed_task_count", "can_be_marked_as_done"}));
    fields["objective_ids"] = nested(plainFields({"name"}));
    fields["question_ids"] = nested(plainFields({"name"}));
    return fields;
}

Json projectTaskSpecification()
{
    Json fields = plainFields({"name", "description", "date_deadline", "priority", "state", "is_closed"});
    fields["child_ids"] = nested(plainFields({"name", "state", "is_closed"}));
    return fields;
}

Json projectArticlesSpecification()
{
    return plainFields(
        {"title", "url", "full_text_url", "published_date", "authors", "abstract", "journal", "score", "quality_tier",
         "references", "keywords", "image_urls"});
}

} // namespace velmora
