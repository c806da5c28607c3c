#pragma once

#include "records/domain.h"
#include "records/record_order.h"

#include <memory>
#include <string>
#include <vector>

namespace velmora::standin {

class FieldReader;
struct FieldDef;
struct ModelDef;

// A field specification as the record call sends it: a map from field name to an options map,
// either {} for the plain value or {"fields": {...}} for the related records, which may add
// "domain", "order" and "limit" to choose among related records ("context" is accepted and unused).
struct Specification {
    struct Request {
        std::string name;
        const FieldDef* field = nullptr;
        std::unique_ptr<Specification> nested; // set when the related records are asked for
        Domain domain = Domain::any();
        RecordOrder order;
        std::int64_t limit = 0; // 0: every related record
    };

    const ModelDef* model = nullptr;
    std::vector<Request> requests;

    // Reads the requested field tree and checks it against the model; an unknown field, options on a field
    // that is no relation or a malformed option is refused with the server's error.
    static Specification parse(const FieldReader& reader, const ModelDef& model, const Json& specification);

    // The record as the server answers it: "id" first, then the asked fields in the asked order.
    // Related records the reader may not see are left out of lists and answered false for a many2one.
    Json project(const FieldReader& reader, const Json& record) const;
};

} // namespace velmora::standin
