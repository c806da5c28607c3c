#pragma once

#include <QString>

namespace velmora {

// (list − dynamic) ÷ list × 100 rounded half away from zero; 0 when the dynamic price is not below the list
// price or the list price is 0.
int discountPercentage(double listPrice, double dynamicPrice);

// A variant of a service, for example a delivery time.
struct ProductVariant {
    qint64 id = 0;
    QString variantName;
    double lstPrice = 0.0;
    double dynamicPrice = 0.0; // derived from the product's discount when read
    QString variantDescription;

    int getDiscountPercentage() const { return discountPercentage(lstPrice, dynamicPrice); }

    friend bool operator==(const ProductVariant&, const ProductVariant&) = default;
};

} // namespace velmora
