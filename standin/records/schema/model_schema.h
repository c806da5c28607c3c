#pragma once

#include "records/record_types.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::standin {

class RecordStore;

enum class FieldType {
    Char,      // text; "translate" keeps one text per language
    Html,
    Integer,
    Float,     // always answered as a JSON real
    Boolean,
    Date,      // "YYYY-MM-DD"
    Datetime,  // "YYYY-MM-DD HH:MM:SS", UTC
    Selection, // one of a few texts
    Binary,    // Base64 text, as the server stores files and pictures
    Many2one,  // the related id
    One2many,  // computed from the inverse many2one of the related model
    Many2many, // the list of related ids, stored on the record
    Any,       // any JSON value, answered unchanged
};

struct FieldDef {
    FieldType type = FieldType::Char;
    std::string comodel;  // related model of a relation
    std::string inverse;  // many2one of the related model that a one2many follows
    bool translate = false;
    // A value worked out from the record (and the store) instead of stored.
    std::function<Json(const RecordStore&, const Json& record)> compute;

    bool isRelation() const
    {
        return type == FieldType::Many2one || type == FieldType::One2many || type == FieldType::Many2many;
    }
    bool isMultiple() const { return type == FieldType::One2many || type == FieldType::Many2many; }
};

// The fields of one model. "id", "display_name", "create_date" and "write_date" are implied.
struct ModelDef {
    std::string name;
    std::string order = "id";     // default order of searches and of related lists
    std::string recName = "name"; // field that gives the display name
    std::map<std::string, FieldDef, std::less<>> fields;

    const FieldDef* field(std::string_view fieldName) const;
};

// Every model the record call serves, with the fields a client may ask for or filter on.
class ModelSchema {
public:
    static const ModelSchema& standard();

    // The model, or nullptr when the schema does not know it.
    const ModelDef* model(std::string_view name) const;
    void add(ModelDef model);

private:
    std::map<std::string, ModelDef, std::less<>> models_;
};

// Short builders for the per-family model tables.
namespace fields {
FieldDef text();
FieldDef translated();
FieldDef html(bool translate = false);
FieldDef integer();
FieldDef real();
FieldDef boolean();
FieldDef date();
FieldDef datetime();
FieldDef selection();
FieldDef binary();
FieldDef any();
FieldDef many2one(std::string comodel);
FieldDef one2many(std::string comodel, std::string inverse);
FieldDef many2many(std::string comodel);
FieldDef computed(FieldType type, std::function<Json(const RecordStore&, const Json& record)> compute);
} // namespace fields

// Each family adds its models.
void addAccountModels(ModelSchema& schema);
void addAssistantModels(ModelSchema& schema);
void addLibraryModels(ModelSchema& schema);
void addCommerceModels(ModelSchema& schema);
void addProjectModels(ModelSchema& schema);
void addDiscussModels(ModelSchema& schema);

} // namespace velmora::standin
