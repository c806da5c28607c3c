/*
 * Builds the table of models once and answers lookups by model and field name. The first call of
 * standard() runs every family's add function, and each of them hands its models to add(), which
 * completes them with the implied fields. The builders at the end only fill in a FieldDef.
 */
#include "records/schema/model_schema.h"

namespace velmora::standin {

const FieldDef* ModelDef::field(std::string_view fieldName) const
{
    if (auto it = fields.find(fieldName); it != fields.end()) {
        return &it->second;
    }
    return nullptr;
}

namespace {

// The fields every model has.
void addImpliedFields(ModelDef& model)
{
    // try_emplace leaves an existing entry alone, so a model that declares one of these fields
    // itself keeps its own definition.
    model.fields.try_emplace("id", fields::integer());
    model.fields.try_emplace("create_date", fields::datetime());
    model.fields.try_emplace("write_date", fields::datetime());
    model.fields.try_emplace("display_name", FieldDef{FieldType::Char, {}, {}, true, {}});
}

ModelSchema buildStandard()
{
    ModelSchema schema;
    addAccountModels(schema);
    addAssistantModels(schema);
    addLibraryModels(schema);
    addCommerceModels(schema);
    addProjectModels(schema);
    addDiscussModels(schema);
    return schema;
}

} // namespace

const ModelSchema& ModelSchema::standard()
{
    // Built on the first call, and only once even with several threads. A family's add function
    // must not call standard() itself, since entering this initialisation again is undefined
    // behaviour.
    static const ModelSchema schema = buildStandard();
    return schema;
}

// The pointer refers into the map and stays valid while the schema lives. Adding other models does
// not move it, but adding the same name again overwrites what it points to.
const ModelDef* ModelSchema::model(std::string_view name) const
{
    if (auto it = models_.find(name); it != models_.end()) {
        return &it->second;
    }
    return nullptr;
}

void ModelSchema::add(ModelDef model)
{
    addImpliedFields(model);
    // The key is a copy, so the stored model keeps its own name. A second model of the same name
    // replaces the first entirely; their fields are not merged.
    std::string name = model.name;
    models_.insert_or_assign(std::move(name), std::move(model));
}

namespace fields {

FieldDef text() { return {FieldType::Char, {}, {}, false, {}}; }
FieldDef translated() { return {FieldType::Char, {}, {}, true, {}}; }
FieldDef html(bool translate) { return {FieldType::Html, {}, {}, translate, {}}; }
FieldDef integer() { return {FieldType::Integer, {}, {}, false, {}}; }
FieldDef real() { return {FieldType::Float, {}, {}, false, {}}; }
FieldDef boolean() { return {FieldType::Boolean, {}, {}, false, {}}; }
FieldDef date() { return {FieldType::Date, {}, {}, false, {}}; }
FieldDef datetime() { return {FieldType::Datetime, {}, {}, false, {}}; }
FieldDef selection() { return {FieldType::Selection, {}, {}, false, {}}; }
FieldDef binary() { return {FieldType::Binary, {}, {}, false, {}}; }
FieldDef any() { return {FieldType::Any, {}, {}, false, {}}; }
FieldDef many2one(std::string comodel) { return {FieldType::Many2one, std::move(comodel), {}, false, {}}; }
// Neither name is checked here, so the related model may be added later.
FieldDef one2many(std::string comodel, std::string inverse)
{
    return {FieldType::One2many, std::move(comodel), std::move(inverse), false, {}};
}
FieldDef many2many(std::string comodel) { return {FieldType::Many2many, std::move(comodel), {}, false, {}}; }
FieldDef computed(FieldType type, std::function<Json(const RecordStore&, const Json& record)> compute)
{
    return {type, {}, {}, false, std::move(compute)};
}

} // namespace fields

} // namespace velmora::standin
