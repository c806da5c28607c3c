#pragma once

#include "records/record_types.h"
#include "records/schema/model_schema.h"

#include <functional>
#include <string>
#include <string_view>

namespace velmora::standin {

class RecordStore;

// Reads the fields of stored records as the server answers them, in one language: translated texts
// in that language, reals for floats, false for an empty value, the related id for a many2one and
// the related ids for a one2many or many2many. Domains, orders and specifications all read through it.
class FieldReader {
public:
    // Tells whether the reader's caller may see a record of a model.
    using Visibility = std::function<bool(const ModelDef& model, const Json& record)>;

    FieldReader(const RecordStore& store, std::string lang, const ModelSchema& schema = ModelSchema::standard());

    // The model; an unknown one is refused as the server refuses it.
    const ModelDef& model(std::string_view name) const;
    // The model, or nullptr when the schema does not know it.
    const ModelDef* findModel(std::string_view name) const { return schema_.model(name); }
    // The field; an unknown one is refused as the server refuses it.
    const FieldDef& field(const ModelDef& model, std::string_view name) const;

    Json value(const ModelDef& model, const Json& record, std::string_view fieldName) const;
    // The records a relational field points to, in the related model's order.
    std::vector<Json> related(const ModelDef& model, const Json& record, std::string_view fieldName) const;
    // The same, without the records the caller may not see: what nested reads and dotted
    // conditions may look into. Plain relational values still give every related id.
    std::vector<Json> visibleRelated(const ModelDef& model, const Json& record, std::string_view fieldName) const;
    void setVisibility(Visibility visibility) { visibility_ = std::move(visibility); }
    std::string displayName(const ModelDef& model, const Json& record) const;

    // The text of a stored value in the reader's language: a translated field keeps one text per
    // language code; the closest one is taken (same code, same language, then English).
    Json translate(const Json& stored) const;

    const RecordStore& store() const { return store_; }

private:
    Json normalise(const FieldDef& field, const Json& stored) const;

    const RecordStore& store_;
    std::string lang_;
    const ModelSchema& schema_;
    Visibility visibility_;
};

} // namespace velmora::standin
