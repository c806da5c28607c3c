/*
 * Stores papers the assistant cited as articles of the partner's project, skipping those already
 * there. The work runs in stages: find the project, resolve every paper id, collect the addresses
 * the project holds, then create what is new. An article is recognised by the address built from
 * its DOI, not by its paper id.
 */
#include "discuss/project_papers.h"

#include "discuss/assistant_answers.h"
#include "records/record_store.h"
#include "rpc_error.h"

#include <algorithm>
#include <optional>

namespace velmora::standin {

namespace {

// This text is both the stored url and the key for spotting duplicates, so changing its form would
// make articles stored earlier look new.
std::string addressOf(const AnswerPaper& paper)
{
    return "https://doi.example.org/" + paper.doi;
}

std::optional<RecordId> projectOf(const RecordStore& store, RecordId partnerId)
{
    // With several projects, the first one the store lists is used.
    for (const Json& project : store.all("project.project")) {
        if (member(project, "partner_id") == partnerId) {
            return member(project, "id").get<RecordId>();
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<RecordId> addPapersToProject(RecordStore& store, RecordId partnerId, const std::vector<RecordId>& paperIds,
                                         const std::string& lang)
{
    const std::optional<RecordId> project = projectOf(store, partnerId);
    if (!project) {
        throw rpc_errors::userError("Create a research project before adding papers to it.");
    }
    // Every id is resolved before the first article is created, so one unknown id refuses the
    // whole request and stores nothing.
    std::vector<FoundPaper> papers;
    for (const RecordId id : paperIds) {
        auto found = paperById(id, lang);
        if (!found) {
            throw rpc_errors::invalidParams("The paper " + std::to_string(id) + " is not one the assistant cited.");
        }
        papers.push_back(std::move(*found));
    }
    std::vector<std::string> held;
    for (const Json& article : store.all("project.article")) {
        if (member(article, "project_id") == *project && member(article, "url").is_string()) {
            held.push_back(member(article, "url").get<std::string>());
        }
    }
    std::vector<RecordId> made;
    for (const FoundPaper& found : papers) {
        const std::string address = addressOf(found.paper);
        if (std::find(held.begin(), held.end(), address) != held.end()) {
            continue;
        }
        // Remembering the address also catches repeats within one request: ids 4, 4 and 7, with 7
        // already in the project, create a single article.
        held.push_back(address);
        made.push_back(store.create("project.article", {{"title", found.paper.title},
                                                        {"project_id", *project},
                                                        {"url", address},
                                                        {"full_text_url", false},
                                                        {"published_date", found.paper.publishedDate},
                                                        {"authors", found.paper.authors},
                                                        {"abstract", found.paper.abstract},
                                                        {"journal", found.paper.journal},
                                                        {"quality_tier", found.paper.qualityTier}}));
    }
    // Holds the ids of new articles only, in request order, and is empty when the project already
    // had every paper.
    return made;
}

} // namespace velmora::standin
