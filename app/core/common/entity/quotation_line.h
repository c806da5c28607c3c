#pragma once

#include "core/common/entity/product.h"
#include "core/error/failure.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmora {

// One chosen service of the checkout basket.
struct QuotationLine {
    qint64 productId = 0; // identifies the line within the basket
    qint64 variantId = 0;
    QString productName;
    QString description;
    double quantity = 0.0; // for a service priced per word, the word count
    double unitPrice = 0.0;
    std::vector<QString> documents; // paths of the local files uploaded for this line
    Product product;

    // What a line may change; the product it is for never changes.
    struct Changes {
        std::optional<QString> description;
        std::optional<std::vector<QString>> documents;
        std::optional<double> quantity;
        std::optional<double> unitPrice;
        std::optional<qint64> variantId;
    };
    QuotationLine copyWith(Changes changes) const;

    // The product's variant chosen by variantId, else its first variant; a failure for a product without
    // variants.
    Result<ProductVariant> selectedVariant() const;

    Json toJson() const;

    friend bool operator==(const QuotationLine&, const QuotationLine&) = default;
};

} // namespace velmora
