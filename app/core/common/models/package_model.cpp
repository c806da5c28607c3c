/*
 * Converts a plan between its JSON map and a Package, with its features going through
 * PackageFeatureModel. The identifying fields are required, the numbers fall back to zero, and the
 * feature list may be absent altogether.
 */
#include "core/common/models/package_model.h"

#include "core/common/models/package_feature_model.h"
#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

namespace {

// Missing or null gives none; otherwise a list of feature maps.
std::optional<std::vector<PackageFeature>> featuresOf(const Json& json)
{
    const std::optional<Json> features = optional<List>(json, "feature_ids");
    // None is kept apart from an empty list: a null "feature_ids" gives none, while [] gives a
    // list with no entries, and toJson writes them back as null and [].
    if (!features) {
        return std::nullopt;
    }
    return listOf(*features, PackageFeatureModel::fromJson);
}

} // namespace

Package PackageModel::fromJson(const Json& json)
{
    expectMap(json, "plan");
    // The prices and the discount are taken as sent; none is computed from the others, so a null
    // "offered_price" reads as 0.0 even when "actual_price" is 80.
    return Package{.id = required<qint64>(json, "id"),
                   .name = required<QString>(json, "name"),
                   .slug = required<QString>(json, "slug"),
                   .rank = required<qint64>(json, "rank"),
                   .description = optional<QString>(json, "description"),
                   .researchPoints = nullOr<double>(json, "research_points", 0.0),
                   .actualPrice = nullOr<double>(json, "actual_price", 0.0),
                   .offeredPrice = nullOr<double>(json, "offered_price", 0.0),
                   .discountPercent = nullOr<double>(json, "discount_percent", 0.0),
                   .features = featuresOf(json)};
}

Json PackageModel::toJson(const Package& record)
{
    return Json{{"id", record.id},
                {"name", record.name},
                {"slug", record.slug},
                {"rank", record.rank},
                {"description", record.description},
                {"research_points", record.researchPoints},
                {"actual_price", record.actualPrice},
                {"offered_price", record.offeredPrice},
                {"discount_percent", record.discountPercent},
                {"feature_ids",
                 record.features ? arrayOf(*record.features, PackageFeatureModel::toJson) : Json(nullptr)}};
}

} // namespace velmora
