/*
 * Turns a client's field specification into a checked tree of requests, then uses that tree to
 * shape records into answers. Parsing recurses through the "fields" option, switching to the
 * related model at each level, and projecting recurses along the same tree. All refusals of
 * malformed options happen in parse, so project can rely on each request's field and nested model
 * being set.
 */
#include "records/specification.h"

#include "records/field_reader.h"
#include "rpc_error.h"

namespace velmora::standin {

namespace {

RpcError invalidSpecification(const std::string& why)
{
    return rpc_errors::invalidParams("Invalid specification: " + why);
}

} // namespace

Specification Specification::parse(const FieldReader& reader, const ModelDef& model, const Json& specification)
{
    if (!specification.is_null() && !specification.is_object()) {
        throw invalidSpecification("a specification is a map of field names");
    }
    Specification parsed;
    // Only pointers to the model and its fields are kept, so the schema must outlive the parsed
    // specification.
    parsed.model = &model;
    // No specification means no requests, and project then answers the "id" alone.
    if (specification.is_null()) {
        return parsed;
    }
    for (const auto& [name, options] : specification.items()) {
        Request request;
        request.name = name;
        request.field = &reader.field(model, name);
        if (!options.is_object()) {
            throw invalidSpecification("the options of '" + name + "' must be a map");
        }
        for (const auto& [option, value] : options.items()) {
            if (option != "fields" && option != "domain" && option != "order" && option != "limit" && option != "context") {
                throw invalidSpecification("unknown option '" + option + "' of '" + name + "'");
            }
        }
        // The presence of "fields" decides the kind of answer: {} gives the plain value of a
        // relation, while {"fields": {}} gives related records holding just their "id".
        if (options.contains("fields")) {
            if (!request.field->isRelation()) {
                throw invalidSpecification("'" + name + "' on model '" + model.name + "' is not a relation");
            }
            const ModelDef& comodel = reader.model(request.field->comodel);
            request.nested = std::make_unique<Specification>(parse(reader, comodel, options["fields"]));
            // Choosing and sorting only make sense for lists, so on a many2one these options are
            // not read.
            if (request.field->isMultiple()) {
                request.domain = Domain::parse(options.value("domain", Json::array()), reader, comodel);
                const Json order = options.value("order", Json(""));
                if (!order.is_string()) {
                    throw invalidSpecification("the order of '" + name + "' must be a text");
                }
                request.order = parseOrder(reader, comodel, order.get<std::string>());
                const Json limit = options.value("limit", Json(0));
                // Null, false and 0 all mean no limit; -1, 2.5 or a text is refused.
                if (!(limit.is_number_integer() && limit.get<std::int64_t>() >= 0) && !limit.is_null() && limit != false) {
                    throw invalidSpecification("the limit of '" + name + "' must be a positive integer");
                }
                request.limit = limit.is_number_integer() ? limit.get<std::int64_t>() : 0;
            }
        } else if (options.contains("domain") || options.contains("order") || options.contains("limit")) {
            throw invalidSpecification("'" + name + "' chooses related records without asking for their fields");
        }
        parsed.requests.push_back(std::move(request));
    }
    return parsed;
}

Json Specification::project(const FieldReader& reader, const Json& record) const
{
    Json answer = {{"id", member(record, "id")}};
    for (const auto& request : requests) {
        if (!request.nested) {
            answer[request.name] = reader.value(*model, record, request.name);
            continue;
        }
        const Specification& nested = *request.nested;
        auto related = reader.visibleRelated(*model, record, request.name);
        // A many2one has at most one related record, and an empty result becomes false instead of
        // null.
        if (request.field->type == FieldType::Many2one) {
            answer[request.name] = related.empty() ? Json(false) : nested.project(reader, related.front());
            continue;
        }
        std::vector<Json> chosen;
        for (auto& other : related) {
            // The domain comes first, then the order, then the limit, so the limit cuts the sorted
            // matches. With five visible records, three matches and limit 2, the first two of the
            // sorted three are answered.
            if (request.domain.matches(reader, *nested.model, other)) {
                chosen.push_back(std::move(other));
            }
        }
        // Without an order, the records stay as visibleRelated returned them.
        if (!request.order.empty()) {
            sortRecords(reader, *nested.model, chosen, request.order);
        }
        Json list = Json::array();
        for (const auto& other : chosen) {
            if (request.limit > 0 && static_cast<std::int64_t>(list.size()) >= request.limit) {
                break;
            }
            list.push_back(nested.project(reader, other));
        }
        answer[request.name] = std::move(list);
    }
    return answer;
}

} // namespace velmora::standin
