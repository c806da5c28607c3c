#pragma once

// The assistant's "add to project": the papers it cited, filed in the person's research project.

#include "records/record_types.h"

#include <string>
#include <vector>

namespace velmora::standin {

class RecordStore;

// Files each paper (by its id in the assistant's answers, in `lang`) as a "project.article" of the
// partner's project; a paper the project already holds (same address) is not filed twice. Throws the
// server's invalid-params error, filing nothing, when an id names no paper or the partner has no project.
// Returns the ids of the records made.
std::vector<RecordId> addPapersToProject(RecordStore& store, RecordId partnerId, const std::vector<RecordId>& paperIds,
                                         const std::string& lang);

} // namespace velmora::standin
