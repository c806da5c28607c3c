/*
 * Converts a product between its JSON map and a Product. The two product prices are read first,
 * because every variant needs them to work out its own current price in ProductVariantModel.
 * Writing sends out the values already computed.
 */
#include "core/common/models/product_model.h"

#include "core/common/models/product_variant_model.h"
#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

Product ProductModel::fromJson(const Json& json)
{
    expectMap(json, "product");
    // Both prices are read ahead of the record because the variant lambda below captures them.
    const double listPrice = required<double>(json, "list_price");
    const double dynamicPrice = required<double>(json, "dynamic_price");
    auto description = typedOrNone<QString>(json, "description_sale");
    // The sales description wins, and the shop one is used only when the first is missing or not
    // text. An empty text still counts as present. toJson writes the chosen one under
    // "description_sale", so reading it back finds it at the first try.
    if (!description) {
        description = typedOrNone<QString>(json, "description_ecommerce");
    }
    return Product{.id = required<qint64>(json, "id"),
                   .name = required<QString>(json, "name"),
                   .descriptionSale = std::move(description),
                   .pricingMethod = typedOr<QString>(json, "pricing_method", QStringLiteral("fixed")),
                   .image1920 = typedOrNone<Bytes>(json, "image_1920"),
                   .serviceType = typedOrNone<QString>(json, "service_type"),
                   .dynamicPrice = dynamicPrice,
                   .listPrice = listPrice,
                   .variants = listOf(typedOr<List>(json, "product_variant_ids", Json::array()),
                                      [&](const Json& variant) {
                                          // The reader takes three arguments, so it is wrapped
                                          // here instead of being passed by name as in the other
                                          // lists.
                                          return ProductVariantModel::fromJson(variant, listPrice, dynamicPrice);
                                      }),
                   .sequence = typedOrNone<qint64>(json, "sequence")};
}

Json ProductModel::toJson(const Product& record)
{
    // The image is encoded once and written under two keys, "image_1920" and "image"; fromJson
    // reads the first.
    const Json image = base64Text(record.image1920);
    return Json{{"id", record.id},
                {"name", record.name},
                {"description_sale", record.descriptionSale},
                {"pricing_method", record.pricingMethod},
                {"image_1920", image},
                {"service_type", record.serviceType},
                {"dynamic_price", record.dynamicPrice},
                {"list_price", record.listPrice},
                {"image", image},
                {"product_variant_ids", arrayOf(record.variants, ProductVariantModel::toJson)},
                {"sequence", record.sequence}};
}

} // namespace velmora
