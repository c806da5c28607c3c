/*
 * Turns article JSON into an `Article` and back. One reader template serves both a `Json` value
 * and a document element wrapped in `Fields`, reaching either through `NodeOps`, so a change to a
 * field's rule applies to both entry points. References and keywords are handed to their own
 * models. Absence is settled field by field: some values get a default, others stay unset.
 */
#include "core/common/models/article_model.h"

#include "core/common/models/keyword_model.h"
#include "core/common/models/reference_model.h"
#include "core/utils/json_element.h"

namespace velmora {

using namespace json;

namespace {

// This is stored as ordinary text, so an article read without authors holds a value there, not an
// unset one.
const QString kNotAvailable = QStringLiteral("N/A");

// The server sends false for a list it holds nothing in, as for an empty text.
template <class Node, class Value>
bool isFalse(const Value& value)
{
    // The kind is tested first, so the flag is read only from a real boolean.
    return NodeOps<Node>::isBool(value) && !NodeOps<Node>::flag(value);
}

// "references" and "keywords": missing, null or false gives none; otherwise a list of maps.
template <class PartModel, class Node>
auto partsOf(const Node& json, std::string_view key)
    -> std::optional<std::vector<decltype(readRecord<PartModel>(std::declval<ValueNode<Node>>()))>>
{
    const auto list = NodeOps<Node>::find(json, key);
    // The test for a missing key must come first, since the other two dereference the handle.
    if (!list || NodeOps<Node>::isNull(*list) || isFalse<Node>(*list)) {
        return std::nullopt;
    }
    // Whatever is left must be a list: true, a number or a text fails here under the name of its
    // key.
    if (!Kind<List>::matches(*list)) {
        failField(key, Kind<List>::name);
    }
    return listOf(*list, readRecord<PartModel, ValueNode<Node>>);
}

// An unset list is written as null, which `partsOf` reads back as unset, while an empty list stays
// a list, so the two remain distinct.
template <class Part, class Writer>
Json partsForm(const std::optional<std::vector<Part>>& parts, Writer&& writer)
{
    return parts ? arrayOf(*parts, writer) : Json(nullptr);
}

template <class Node>
Article readArticle(const Node& json)
{
    expectMap(json, "article");
    const auto images = NodeOps<Node>::find(json, "image_urls");
    // False is picked out before the list reader can see it and gives no images; only the chosen
    // branch runs.
    const std::vector<QString> imageUrls = images && isFalse<Node>(*images)
        ? std::vector<QString>()
        : listOfKind<QString>(nullOrInPlace<List>(json, "image_urls"));
    // Only the title goes through `required`. The initialisers run in written order, which must
    // match the order in which `Article` declares its members.
    return Article{.id = optional<qint64>(json, "id"),
                   .title = required<QString>(json, "title"),
                   .abstract = optional<QString>(json, "abstract"),
                   .authors = typedOr<QString>(json, "authors", kNotAvailable),
                   .publishedDate = typedOr<QString>(json, "published_date", kNotAvailable),
                   .journal = typedOr<QString>(json, "journal", kNotAvailable),
                   .url = typedOrNone<QString>(json, "url"),
                   .fullTextUrl = typedOrNone<QString>(json, "full_text_url"),
                   .references = partsOf<ReferenceModel>(json, "references"),
                   .keywords = partsOf<KeywordModel>(json, "keywords"),
                   .pointsRequired = nullOr<double>(json, "points_required", 0.0),
                   .state = nullOr<QString>(json, "state", QString()),
                   .qualityTier = nullOr<QString>(json, "quality_tier", QString()),
                   .imageUrls = QStringList(imageUrls.begin(), imageUrls.end())};
}

} // namespace

Article ArticleModel::fromJson(const Json& json)
{
    return readArticle(json);
}

Article ArticleModel::fromElement(const json::Element& element)
{
    return readArticle(Fields(element));
}

Json ArticleModel::toJson(const Article& record)
{
    return Json{{"id", record.id},
                {"title", record.title},
                {"abstract", record.abstract},
                {"authors", record.authors},
                {"published_date", record.publishedDate},
                {"journal", record.journal},
                {"url", record.url},
                {"full_text_url", record.fullTextUrl},
                {"references", partsForm(record.references, ReferenceModel::toJson)},
                {"keywords", partsForm(record.keywords, KeywordModel::toJson)},
                {"points_required", record.pointsRequired},
                {"state", record.state},
                {"quality_tier", record.qualityTier},
                {"image_urls", record.imageUrls}};
}

Article ArticleModel::fromArticle(const Article& article)
{
    // Only unset values change below: authors holding "N/A" keep that text. `url` is not filled
    // in, so it can still be unset in the copy.
    Article copy = article;
    copy.authors = article.authors.value_or(QString());
    copy.publishedDate = article.publishedDate.value_or(QString());
    copy.journal = article.journal.value_or(QString());
    copy.fullTextUrl = article.fullTextUrl.value_or(QString());
    return copy;
}

} // namespace velmora
