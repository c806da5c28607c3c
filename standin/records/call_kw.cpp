/*
 * Answers the generic record call by checking its params, then running either a search or a save.
 * callKw() first has the model and method pair checked, then sets up one FieldReader and one
 * RecordAccess that the rest of the call shares. webSearchRead() joins the access rules to the
 * asked domain, while webSave() checks the change and then the records it touches. Both shape
 * their records through a Specification parsed before the store is searched or written.
 */
#include "records/call_kw.h"

#include "records/field_reader.h"
#include "records/record_access.h"
#include "records/record_search.h"
#include "records/record_store.h"
#include "records/specification.h"
#include "rpc_error.h"

#include <algorithm>

namespace velmora::standin {

namespace {

// A missing name, one that is not a text and an empty one are refused alike, with the key in the
// message.
std::string requireName(const Json& params, const char* key)
{
    const Json& value = member(params, key);
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        throw rpc_errors::invalidParams(std::string("\"") + key + "\" must be a non-empty text");
    }
    return value.get<std::string>();
}

// A count that may be left out, null or false (none); otherwise a whole number from 0 up.
std::int64_t countOr(const Json& kwargs, const char* key)
{
    const Json& value = member(kwargs, key);
    // For example 20 is taken as it is, while -1, 2.5 and the text "20" are refused.
    if (value.is_null() || value == false) {
        return 0;
    }
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0) {
        throw rpc_errors::invalidParams(std::string("\"") + key + "\" must be a whole number from 0 up");
    }
    return value.get<std::int64_t>();
}

std::string languageOf(const Json& kwargs, const Caller& caller)
{
    const Json& lang = member(member(kwargs, "context"), "lang");
    // An empty language counts as none.
    return lang.is_string() && !lang.get_ref<const std::string&>().empty() ? lang.get<std::string>() : caller.lang;
}

Json webSearchRead(const FieldReader& reader, const RecordAccess& access, const ModelDef& model, const Json& kwargs)
{
    const Json& orderText = member(kwargs, "order");
    // null and false both stand for no order and reach parseOrder() as an empty text.
    if (!orderText.is_null() && orderText != false && !orderText.is_string()) {
        throw rpc_errors::invalidParams("\"order\" must be a text");
    }
    // The access rules go into the search itself instead of being applied to its result, so the
    // length and the page are worked out on records the caller may read.
    const Domain domain = Domain::both(access.searchDomain(reader, model), Domain::parse(member(kwargs, "domain"), reader, model));
    const RecordOrder order = parseOrder(reader, model, orderText.is_string() ? orderText.get<std::string>() : std::string());
    const Specification specification = Specification::parse(reader, model, member(kwargs, "specification"));
    const SearchPage page = searchRecords(reader, model, domain, order, countOr(kwargs, "offset"), countOr(kwargs, "limit"));
    Json records = Json::array();
    for (const auto& record : page.records) {
        records.push_back(specification.project(reader, record));
    }
    return {{"length", page.length}, {"records", std::move(records)}};
}

// Applies link ([4, id]) and unlink ([3, id]) commands to a list of ids.
Json applyCommands(Json ids, const Json& commands)
{
    // A field that holds no list yet starts as an empty one, so a first link works.
    if (!ids.is_array()) {
        ids = Json::array();
    }
    // Commands run in order, each on the result of the one before: [5, 7] with [4, 9], [3, 5], [4,
    // 7] becomes [7, 9], as 7 is there already and is not added twice. Codes other than 3 and 4
    // change nothing. A command must already be a list of at least two entries when it gets here.
    for (const auto& command : commands) {
        const Json& id = command[1];
        const auto found = std::find(ids.begin(), ids.end(), id);
        if (command[0] == 4 && found == ids.end()) {
            ids.push_back(id);
        } else if (command[0] == 3 && found != ids.end()) {
            ids.erase(found);
        }
    }
    return ids;
}

// The ids, the change and the specification are checked before the transaction, so a malformed
// call fails before a record is written.
Json webSave(RecordStore& store, const FieldReader& reader, const RecordAccess& access, const ModelDef& model,
             const Json& args, const Json& kwargs)
{
    if (!args.is_array() || args.size() < 2 || !args[0].is_array() || args[0].empty()) {
        throw rpc_errors::accessDenied(); // creating records through the record call is not served
    }
    RecordIds ids;
    for (const auto& id : args[0]) {
        if (!id.is_number_integer()) {
            throw rpc_errors::invalidParams("the ids of a save must be whole numbers");
        }
        ids.push_back(id.get<RecordId>());
    }
    const Json& values = args[1];
    access.checkSave(model.name, values);
    const Specification specification = Specification::parse(reader, model, member(kwargs, "specification"));
    // The ids are saved as one change: a missing or unreadable record ends the save for the others
    // too.
    store.transaction([&] {
        for (const RecordId id : ids) {
            // Read inside the transaction, since the commands are worked out on the list the
            // record holds at that moment.
            const auto record = store.find(model.name, id);
            if (!record) {
                throw rpc_errors::missingRecord("Record does not exist or has been deleted. (Records: " + model.name + ")");
            }
            if (!access.canRead(reader, model, *record)) {
                throw rpc_errors::accessDenied();
            }
            // Holds just the fields named in the call, with the commands already turned into the
            // full new list.
            Json changed = Json::object();
            for (const auto& [field, commands] : values.items()) {
                changed[field] = applyCommands(member(*record, field), commands);
            }
            store.write(model.name, {id}, changed);
        }
    });
    Json saved = Json::array();
    // Read again after the transaction, so the answer shows what was stored.
    for (const auto& record : store.read(model.name, ids)) {
        saved.push_back(specification.project(reader, record));
    }
    return saved;
}

} // namespace

Json callKw(RecordStore& store, const Caller& caller, const Json& params)
{
    if (!params.is_object()) {
        throw rpc_errors::invalidParams("the params of a record call must be a map");
    }
    const std::string model = requireName(params, "model");
    const std::string method = requireName(params, "method");
    // Comes before the rest of the params is looked at, so a refused pair gets the same answer
    // whatever its kwargs are.
    RecordAccess::checkCall(model, method);
    const Json& kwargs = member(params, "kwargs");
    if (!kwargs.is_null() && !kwargs.is_object()) {
        throw rpc_errors::invalidParams("\"kwargs\" must be a map");
    }

    FieldReader reader(store, languageOf(kwargs, caller));
    const RecordAccess access(caller);
    // Set after construction because the rule needs the reader itself. It holds references to
    // `reader` and `access`, which both live until the call returns.
    reader.setVisibility([&](const ModelDef& related, const Json& record) { return access.canRead(reader, related, record); });
    const ModelDef& modelDef = reader.model(model);
    if (method == "web_save") {
        return webSave(store, reader, access, modelDef, member(params, "args"), kwargs);
    }
    // A pair that passed checkCall() and is not a save is served as a search.
    return webSearchRead(reader, access, modelDef, kwargs);
}

} // namespace velmora::standin
