/*
 * Resolves field values of stored records against a model schema. value() chooses between
 * computed, relational and plain fields, related() fetches the records behind a relation, and
 * displayName() builds a label that may follow many2one links from record to record. Schema
 * lookups through model() and field() throw on an unknown name, so callers go on with plain
 * references. The reader keeps references to the store and the schema, so both must outlive it.
 * The visibility filter acts in visibleRelated() alone.
 */
#include "records/field_reader.h"

#include "records/record_order.h"
#include "records/record_store.h"
#include "rpc_error.h"

namespace velmora::standin {

namespace {

constexpr std::string_view kDefaultLang = "en_US";

std::string_view languageOf(std::string_view code)
{
    // Without an underscore find() gives npos and the whole code is kept: "en_US" becomes "en",
    // "fr" stays "fr".
    return code.substr(0, code.find('_'));
}

} // namespace

FieldReader::FieldReader(const RecordStore& store, std::string lang, const ModelSchema& schema)
    : store_(store), lang_(lang.empty() ? std::string(kDefaultLang) : std::move(lang)), schema_(schema)
{
}

const ModelDef& FieldReader::model(std::string_view name) const
{
    if (const ModelDef* found = schema_.model(name)) {
        return *found;
    }
    throw rpc_errors::invalidParams("Object " + std::string(name) + " doesn't exist");
}

const FieldDef& FieldReader::field(const ModelDef& model, std::string_view name) const
{
    if (const FieldDef* found = model.field(name)) {
        return *found;
    }
    throw rpc_errors::invalidParams("Invalid field '" + std::string(name) + "' on model '" + model.name + "'");
}

Json FieldReader::translate(const Json& stored) const
{
    // Anything but an object has no texts per language and passes through unchanged.
    if (!stored.is_object()) {
        return stored;
    }
    if (auto exact = stored.find(lang_); exact != stored.end()) {
        return *exact;
    }
    // With lang_ "fr_BE" and texts for "en_US" and "fr_FR", both French codes cut to "fr" and the
    // "fr_FR" text is taken. If several codes share the language, the first one met wins.
    for (const auto& [code, text] : stored.items()) {
        if (languageOf(code) == languageOf(lang_)) {
            return text;
        }
    }
    if (auto english = stored.find(kDefaultLang); english != stored.end()) {
        return *english;
    }
    // An object without texts gives null, which normalise() then turns into false.
    return stored.empty() ? Json() : stored.begin().value();
}

Json FieldReader::normalise(const FieldDef& field, const Json& stored) const
{
    switch (field.type) {
    case FieldType::Integer:
        // A real is cut to its whole part, 2.9 to 2; a value that is no number reads as 0.
        return stored.is_number() ? Json(stored.get<std::int64_t>()) : Json(0);
    case FieldType::Float:
        return stored.is_number() ? Json(stored.get<double>()) : Json(0.0);
    case FieldType::Boolean:
        return stored.is_boolean() ? stored : Json(false);
    case FieldType::Any:
        return stored.is_null() ? Json(false) : stored;
    case FieldType::Binary: {
        // Here an empty string reads as false, while the text fields of the default case keep
        // theirs.
        return stored.is_string() && !stored.get_ref<const std::string&>().empty() ? stored : Json(false);
    }
    default: {
        const Json text = field.translate ? translate(stored) : stored;
        return text.is_null() ? Json(false) : text;
    }
    }
}

Json FieldReader::value(const ModelDef& model, const Json& record, std::string_view fieldName) const
{
    // These two names are answered before the schema lookup, so a model need not declare them.
    if (fieldName == "id") {
        return member(record, "id");
    }
    if (fieldName == "display_name") {
        return displayName(model, record);
    }
    const FieldDef& def = field(model, fieldName);
    // The compute function comes before the relation check, so a computed relational field gives
    // what the function returns and related() is not asked.
    if (def.compute) {
        return normalise(def, def.compute(store_, record));
    }
    if (def.isRelation()) {
        const auto records = related(model, record, fieldName);
        if (def.type == FieldType::Many2one) {
            // The id comes from the fetched record, so a many2one to a record the store does not
            // find reads as false.
            return records.empty() ? Json(false) : records.front().at("id");
        }
        Json ids = Json::array();
        for (const auto& other : records) {
            ids.push_back(other.at("id"));
        }
        return ids;
    }
    return normalise(def, member(record, fieldName));
}

std::vector<Json> FieldReader::related(const ModelDef& model, const Json& record, std::string_view fieldName) const
{
    const FieldDef& def = field(model, fieldName);
    if (!def.isRelation()) {
        throw rpc_errors::invalidParams("Field '" + std::string(fieldName) + "' on model '" + model.name
                                        + "' is not a relation");
    }
    const ModelDef& comodel = this->model(def.comodel);
    std::vector<Json> records;
    if (def.type == FieldType::Many2one) {
        const Json& id = member(record, fieldName);
        if (id.is_number_integer()) {
            if (auto found = store_.find(comodel.name, id.get<RecordId>())) {
                records.push_back(std::move(*found));
            }
        }
        return records;
    }
    if (def.type == FieldType::One2many) {
        // A one2many is not read from the record itself: all records of the related model are
        // scanned for those whose inverse field holds this id.
        const Json& id = member(record, "id");
        for (auto& other : store_.all(comodel.name)) {
            if (member(other, def.inverse) == id) {
                records.push_back(std::move(other));
            }
        }
    } else {
        RecordIds ids;
        for (const auto& id : member(record, fieldName)) {
            if (id.is_number_integer()) {
                ids.push_back(id.get<RecordId>());
            }
        }
        records = store_.read(comodel.name, ids);
    }
    // Only the lists need sorting; the many2one branch has returned already with one record at
    // most.
    sortRecords(*this, comodel, records, parseOrder(*this, comodel, comodel.order));
    return records;
}

std::vector<Json> FieldReader::visibleRelated(const ModelDef& model, const Json& record, std::string_view fieldName) const
{
    auto records = related(model, record, fieldName);
    if (visibility_) {
        const ModelDef& comodel = this->model(field(model, fieldName).comodel);
        std::erase_if(records, [&](const Json& other) { return !visibility_(comodel, other); });
    }
    return records;
}

std::string FieldReader::displayName(const ModelDef& model, const Json& record) const
{
    if (const Json& stored = member(record, "display_name"); !stored.is_null()) {
        const Json text = translate(stored);
        return text.is_string() ? text.get<std::string>() : std::string();
    }
    const FieldDef* nameField = model.field(model.recName);
    // A model named by a many2one takes the label of the record it points to. The recursion ends
    // at a stored display_name, an empty relation or a name field of another type.
    if (nameField && nameField->type == FieldType::Many2one) {
        const auto owners = related(model, record, model.recName);
        return owners.empty() ? std::string() : displayName(this->model(nameField->comodel), owners.front());
    }
    const Json text = nameField ? value(model, record, model.recName) : Json();
    return text.is_string() ? text.get<std::string>() : std::string();
}

} // namespace velmora::standin
