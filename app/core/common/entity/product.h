#pragma once

#include "core/common/entity/product_variant.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace velmora {

// A paid service.
struct Product {
    qint64 id = 0;
    QString name;
    std::optional<QString> descriptionSale;
    QString pricingMethod = QStringLiteral("fixed");
    std::optional<QByteArray> image1920;
    std::optional<QString> serviceType;
    double dynamicPrice = 0.0; // the current, offered price
    double listPrice = 0.0;    // the catalogue price
    std::vector<ProductVariant> variants;
    std::optional<qint64> sequence;

    bool pricePerWord() const { return pricingMethod == QLatin1String("per_word"); }
    int getDiscountPercentage() const { return discountPercentage(listPrice, dynamicPrice); }

    // A product is the same service whatever its current price or description.
    friend bool operator==(const Product& a, const Product& b) { return a.id == b.id; }
};

} // namespace velmora
