/*
 * Turns an order text into checked terms and sorts records in memory by them. Parsing accepts only
 * single-valued fields of the model, so sorting can look up each term without checking it again.
 * Sorting first works out the keys of every record, then compares those keys, and falls back on
 * the id when all terms tie.
 */
#include "records/record_order.h"

#include "records/field_reader.h"
#include "records/value_compare.h"
#include "rpc_error.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace velmora::standin {

namespace {

RpcError invalidOrder(std::string_view text)
{
    return rpc_errors::invalidParams("Invalid \"order\" specified (" + std::string(text) + ")");
}

// The value a record sorts by; empty values (other than a boolean false) are none.
Json sortKey(const FieldReader& reader, const ModelDef& model, const Json& record, const OrderTerm& term)
{
    // A many2one sorts by the display name of the record it points to, not by its id; an unset one
    // gives null, which the null rule of the term then places.
    const FieldDef& def = reader.field(model, term.field);
    if (def.type == FieldType::Many2one) {
        const auto related = reader.related(model, record, term.field);
        return related.empty() ? Json() : Json(reader.displayName(reader.model(def.comodel), related.front()));
    }
    Json value = reader.value(model, record, term.field);
    if (def.type != FieldType::Boolean && value == false) {
        return Json();
    }
    return value;
}

} // namespace

RecordOrder parseOrder(const FieldReader& reader, const ModelDef& model, std::string_view text)
{
    const QString whole = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
    if (whole.isEmpty()) {
        // The model's own order goes through the same parser. A model without one gets no terms,
        // which leaves the sort to ascending ids.
        return model.order.empty() ? RecordOrder{} : parseOrder(reader, model, model.order);
    }
    static const QRegularExpression term(
        QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_]*)(?:\s+(asc|desc))?(?:\s+nulls\s+(first|last))?$)"),
        QRegularExpression::CaseInsensitiveOption);
    RecordOrder order;
    for (const QString& part : whole.split(u',')) {
        const auto match = term.match(part.trimmed());
        if (!match.hasMatch()) {
            throw invalidOrder(text);
        }
        OrderTerm parsed;
        parsed.field = match.captured(1).toStdString();
        const FieldDef* def = model.field(parsed.field);
        // A field holding several values has no single value to sort by, so it is refused like an
        // unknown one.
        if (!def || def->isMultiple()) {
            throw invalidOrder(text);
        }
        parsed.descending = match.captured(2).compare(u"desc", Qt::CaseInsensitive) == 0;
        const QString nulls = match.captured(3).toLower();
        // Without a nulls clause the direction decides: "write_date desc" puts empty dates first,
        // "write_date" puts them last, and "write_date desc nulls last" overrides that.
        parsed.nullsFirst = nulls.isEmpty() ? parsed.descending : nulls == u"first";
        order.push_back(std::move(parsed));
    }
    return order;
}

void sortRecords(const FieldReader& reader, const ModelDef& model, std::vector<Json>& records, const RecordOrder& order)
{
    using Keyed = std::pair<std::vector<Json>, Json*>;
    // Keys are built once per record, so the comparisons do no field lookups. The pointers refer
    // into the caller's vector, which must not change size until the sorted copy is built.
    std::vector<Keyed> keyed;
    keyed.reserve(records.size());
    for (auto& record : records) {
        std::vector<Json> keys;
        for (const auto& term : order) {
            keys.push_back(sortKey(reader, model, record, term));
        }
        keyed.emplace_back(std::move(keys), &record);
    }
    // Only the first term counts here: "sequence asc, write_date desc" still breaks ties by
    // ascending id.
    const bool newestFirst = !order.empty() && order.front().descending;
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        for (size_t i = 0; i < order.size(); ++i) {
            const Json& left = a.first[i];
            const Json& right = b.first[i];
            // When just one side is null, its place depends on nullsFirst alone; the direction is
            // already part of that flag and must not be applied again.
            if (left.is_null() != right.is_null()) {
                return left.is_null() == order[i].nullsFirst;
            }
            const auto cmp = compareValues(left, right);
            if (cmp == std::partial_ordering::less) {
                return !order[i].descending;
            }
            if (cmp == std::partial_ordering::greater) {
                return order[i].descending;
            }
        }
        const auto ida = a.second->at("id").get<RecordId>();
        const auto idb = b.second->at("id").get<RecordId>();
        return newestFirst ? ida > idb : ida < idb;
    });
    std::vector<Json> sorted;
    sorted.reserve(records.size());
    for (auto& [keys, record] : keyed) {
        sorted.push_back(std::move(*record));
    }
    records = std::move(sorted);
}

} // namespace velmora::standin
